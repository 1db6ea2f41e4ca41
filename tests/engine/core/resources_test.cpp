// Resources: text assets found by path with their extension, cached, missing ones null.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/engine.hpp"
#include "tests/support/temp_dir.hpp"

namespace rr {
namespace {

TEST(Resources, TextAssetsByPathAndCache) {
  test::TempDir dir;
  const auto& root = dir.path();
  std::filesystem::create_directories(root / "Excels");
  std::ofstream(root / "Excels/balls.csv") << "id,name\n1,Red\n";
  Engine engine{EngineOptions{root}};
  auto a = loadResource<TextAsset>("Excels/balls");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->text, "id,name\n1,Red\n");
  EXPECT_EQ(loadResource<TextAsset>("Excels/balls"), a);
  EXPECT_EQ(loadResource<TextAsset>("Excels/none"), nullptr);
}

}  // namespace
}  // namespace rr

namespace rr {
namespace {

// Only regular files of bounded size are read: a folder, a device that never ends or a huge file
// are refused with their name and the reason.
TEST(ReadFileText, RefusesWhatIsNoBoundedRegularFile) {
  test::TempDir dir;
  std::ofstream(dir / "ten.txt", std::ios::binary) << "0123456789";
  EXPECT_EQ(readFileText(dir / "ten.txt"), "0123456789");
  EXPECT_EQ(readFileText(dir / "ten.txt", 10), "0123456789");
  struct Case {
    std::filesystem::path file;
    std::uintmax_t limit;
    std::string message;
  };
  const std::vector<Case> cases = {
      {dir.path(), kMaxReadFileBytes, dir.path().string() + " is not a regular file"},
      {"/dev/zero", kMaxReadFileBytes, "/dev/zero is not a regular file"},
      {dir / "ten.txt", 9, (dir / "ten.txt").string() + " is 10 bytes long, more than the 9 bytes allowed"},
      {dir / "missing.txt", kMaxReadFileBytes, "cannot open " + (dir / "missing.txt").string()},
  };
  for (const Case& c : cases) {
    try {
      readFileText(c.file, c.limit);
      ADD_FAILURE() << c.file << " was read";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

}  // namespace
}  // namespace rr
