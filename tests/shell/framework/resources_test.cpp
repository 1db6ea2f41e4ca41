// Pages and pools over the shipped resource folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/device.hpp"
#include "shell/resources/ab_page_mgr.hpp"
#include "shell/resources/pool_mgr.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

// Runs the page manager and the pool against a temporary data folder with one level prefab and one
// table. Pages are asked for by page and asset name, the pool by resource path, and both must end
// at the same prefab file. The engine is constructed with the folder's path before SetUp writes
// the files into it.
class PagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(root / "Prefabs/Level");
    std::ofstream(root / "Prefabs/Level/Level1.prefab")
        << R"({"name":"Level1","children":[{"name":"PointRoot"}]})";
    std::filesystem::create_directories(root / "Excels");
    std::ofstream(root / "Excels/t.csv") << "a,b\n";
  }
  // Declared first so that the folder is destroyed last, after the engine that reads from it.
  rr::test::TempDir dir;
  std::filesystem::path root = dir.path();
  rr::Engine engine{rr::EngineOptions{root}};
};

TEST_F(PagesTest, TemplatePagesGiveFreshInstances) {
  ABPageMgr& pages = *ABPageMgr::Instance();
  rr::GameObject* a = pages.LoadABPageRes<rr::Template>("level", "Level1");
  rr::GameObject* b = pages.LoadABPageRes<rr::Template>("level", "Level1");
  // ASSERT ends the test here on null, before a is dereferenced below.
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->transform()->parent(), nullptr);
  EXPECT_EQ(pages.LoadABPageRes<rr::Template>("sounds", "Level1"), nullptr);
  EXPECT_EQ(pages.LoadABPageRes<rr::TextAsset>("sounds", "x"), nullptr);
  bool called = false;
  pages.init([&] { called = true; });
  // No frame is run in between, so init must have called back before returning.
  EXPECT_TRUE(called);
}

TEST_F(PagesTest, PoolReturnsThePushedInstanceThenMakesNewOnes) {
  // Drops instances that an earlier test may have left in the pool.
  PoolMgr::ResetInstance();
  PoolMgr& pool = PoolMgr::Instance();
  rr::GameObject* first = pool.GetObj("Prefabs/Level/Level1");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->name(), "Prefabs/Level/Level1");
  pool.PushObj("Prefabs/Level/Level1", first);
  EXPECT_FALSE(first->activeSelf());
  EXPECT_EQ(pool.GetObj("Prefabs/Level/Level1"), first);
  EXPECT_TRUE(first->activeSelf());
  // The call above took back the one pushed instance, so the pool has to make another.
  EXPECT_NE(pool.GetObj("Prefabs/Level/Level1"), first);
  EXPECT_EQ(pool.GetObj("Prefabs/Level/None"), nullptr);
}

TEST_F(PagesTest, MainPageNameFollowsThePlatform) {
  // Only the editor counts as a debug platform; every player that is not a browser gets "Android".
  const std::pair<rr::PlatformKind, const char*> kCases[] = {
      {rr::PlatformKind::Editor, "StandaloneWindows64"},
      {rr::PlatformKind::Android, "Android"},
      {rr::PlatformKind::Linux, "Android"}};
  for (const auto& [platform, page] : kCases) {
    rr::Device::setPlatform(platform);
    EXPECT_EQ(ABPageMgr::MainABPageName(), page) << static_cast<int>(platform);
  }
  // The platform is set through a static call and would otherwise carry over into later tests.
  rr::Device::setPlatform(rr::PlatformKind::Editor);
}

}  // namespace
