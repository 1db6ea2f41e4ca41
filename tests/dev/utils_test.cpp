// Developer helpers: digests of known texts and files, random identifiers without "Z", child clearing.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <stdexcept>
#include <string>

#include "dev/utils.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

// Pins the developer helpers to known results: the digest of a text, the digest of a file, random
// strings and the clearing of an object's children. The two digest helpers differ in letter case,
// upper for text and lower for files, so the same content gives strings that do not compare equal.
// The tests share no state, and only the last one needs an engine.
TEST(DevUtilsTest, Md5OfKnownTextsInUpperCase) {
  struct Case {
    const char* text;
    const char* digest;
  };
  for (const Case& c :
       {Case{"", "D41D8CD98F00B204E9800998ECF8427E"}, Case{"abc", "900150983CD24FB0D6963F7D28E17F72"},
        Case{"The quick brown fox jumps over the lazy dog", "9E107D9D372BB6826BD81D3542A419D6"},
        Case{"中文", "A7BAC2239FCDCB3A067903D8077C4A07"}})
    EXPECT_EQ(utils::md5(c.text), c.digest) << c.text;
}

TEST(DevUtilsTest, FileDigestIsLowerCaseAndFailuresNameTheCause) {
  rr::test::TempDir dir;
  std::ofstream(dir / "abc.txt", std::ios::binary) << "abc";
  EXPECT_EQ(utils::GetMD5HashFromFile((dir / "abc.txt").string()), "900150983cd24fb0d6963f7d28e17f72");
  // A missing file and a directory both have to end in the exception; neither may pass as empty
  // content.
  for (const std::string& bad : {(dir / "missing.txt").string(), dir.path().string()}) {
    try {
      utils::GetMD5HashFromFile(bad);
      ADD_FAILURE() << bad << " gave a digest";
    } catch (const std::runtime_error& e) {
      // rfind from position 0 can match only at the start, so a result of 0 means the message
      // begins with this prefix.
      EXPECT_EQ(std::string(e.what()).rfind("GetMD5HashFromFile() fail,error:", 0), 0u) << e.what();
      EXPECT_NE(std::string(e.what()).find(bad), std::string::npos) << e.what();
    }
  }
}

TEST(DevUtilsTest, RandomTextsUseSixtyOneCharactersAndNeverZ) {
  std::set<char> seen;
  for (int i = 0; i < 2000; ++i) {
    std::string s = utils::rand_str(32);
    ASSERT_EQ(s.size(), 32u);
    seen.insert(s.begin(), s.end());
  }
  EXPECT_EQ(seen.count('Z'), 0u);
  // 10 digits and 52 letters less Z make 61. The loop draws 64000 characters, about 1049 of each,
  // so chance alone will hardly leave one out.
  EXPECT_EQ(seen.size(), 61u) << "every other digit and letter comes";
  EXPECT_NE(utils::rand_str(16), utils::rand_str(16)) << "seeded afresh from the secure source";
  EXPECT_EQ(utils::rand_str(0), "");
  EXPECT_EQ(utils::rand_str(-3), "");
}

TEST(DevUtilsTest, DestroyAllChildrenRemovesThemAtOnce) {
  rr::Engine engine;
  rr::GameObject* parent = rr::GameObject::create("parent");
  rr::GameObject* child = rr::GameObject::create("a", parent->transform());
  rr::GameObject::create("b", parent->transform());
  rr::GameObject::create("grandchild", child->transform());
  utils::DestroyAllChildren(parent);
  EXPECT_TRUE(parent->transform()->children().empty()) << "within the same frame";
  EXPECT_EQ(rr::GameObject::find("parent/a"), nullptr);
  utils::DestroyAllChildren(nullptr);
}

}  // namespace
