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
