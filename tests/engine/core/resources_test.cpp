// Resources: text assets found by path with their extension, cached, missing ones null.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/engine.hpp"

namespace rr {
namespace {

TEST(Resources, TextAssetsByPathAndCache) {
  auto root = std::filesystem::temp_directory_path() / "rr_resources_test";
  std::filesystem::create_directories(root / "Excels");
  std::ofstream(root / "Excels/balls.csv") << "id,name\n1,Red\n";
  Engine engine{EngineOptions{root}};
  auto a = loadResource<TextAsset>("Excels/balls");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->text, "id,name\n1,Red\n");
  EXPECT_EQ(loadResource<TextAsset>("Excels/balls"), a);
  EXPECT_EQ(loadResource<TextAsset>("Excels/none"), nullptr);
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace rr
