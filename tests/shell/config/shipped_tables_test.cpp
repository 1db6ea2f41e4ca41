// The shipped ball, sky and wheel tables load and hold what the shop, the chest and the wheel rely on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "engine/core/engine.hpp"
#include "shell/config/config_rows.hpp"

namespace {

class ShippedTables : public testing::Test {
 protected:
  ShippedTables() : engine_(options()) { GameConfigDataBase::ClearCache(); }
  ~ShippedTables() override { GameConfigDataBase::ClearCache(); }

  template <class Row>
  static long countType(const std::vector<std::shared_ptr<Row>>& rows, int type) {
    return std::count_if(rows.begin(), rows.end(), [&](const auto& r) { return r->unlock_type == type; });
  }

  // Resource names must be unique and usable as file names below the data folder.
  template <class Row>
  static void expectDistinctNames(const std::vector<std::shared_ptr<Row>>& rows) {
    std::set<std::string> names;
    for (const auto& row : rows) {
      EXPECT_TRUE(rr::Resources::isSafePath(row->name)) << row->name;
      EXPECT_TRUE(names.insert(row->name).second) << "repeated " << row->name;
    }
  }

  // Row 0 is owned from the first start; coin items need a price, the others are never bought.
  template <class Row>
  static void expectUnlockRules(const std::vector<std::shared_ptr<Row>>& rows) {
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0]->unlock_type, 0);
    for (std::size_t i = 1; i < rows.size(); ++i) {
      SCOPED_TRACE(rows[i]->name);
      EXPECT_GE(rows[i]->unlock_type, 0);
      EXPECT_LE(rows[i]->unlock_type, 3);
      if (rows[i]->unlock_type == 0) {
        EXPECT_GT(rows[i]->unlock_price, 0);
      }
    }
  }

 private:
  static rr::EngineOptions options() {
    rr::EngineOptions o;
    o.dataRoot = std::filesystem::path(RR_SOURCE_DIR) / "data";
    return o;
  }
  rr::Engine engine_;
};

TEST_F(ShippedTables, BallsCoverEveryUnlockWayWithOneWheelAndOneChestBall) {
  auto rows = GameConfigDataBase::GetConfigDatas<balls>();
  ASSERT_GE(rows.size(), 13u);
  expectUnlockRules(rows);
  expectDistinctNames(rows);
  EXPECT_GE(countType(rows, 0), 2);  // the skin trial needs a coin ball that is not owned at first
  EXPECT_GE(countType(rows, 1), 1);
  EXPECT_EQ(countType(rows, 2), 1);
  EXPECT_EQ(countType(rows, 3), 1);
  // The shop steps over row 11; a coin ball there can still be bought through the skin trial.
  EXPECT_EQ(rows[11]->unlock_type, 0);
}

TEST_F(ShippedTables, SkiesHaveOneWheelSkyAndNoChestSky) {
  auto rows = GameConfigDataBase::GetConfigDatas<skys>();
  ASSERT_GE(rows.size(), 6u);
  expectUnlockRules(rows);
  expectDistinctNames(rows);
  EXPECT_EQ(countType(rows, 2), 1);
  EXPECT_EQ(countType(rows, 3), 0);  // chests only ever hold the chest ball
}

TEST_F(ShippedTables, WheelHasEightSectorsWithOneBallAndOneSkyPrize) {
  auto rows = GameConfigDataBase::GetConfigDatas<Turntable>();
  ASSERT_EQ(rows.size(), 8u);
  int ballSectors = 0, skySectors = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row->name);
    if (row->awardType == 1)
      ++ballSectors;
    else if (row->awardType == 2)
      ++skySectors;
    else
      EXPECT_GT(row->awardNum, 0);
  }
  EXPECT_EQ(ballSectors, 1);
  EXPECT_EQ(skySectors, 1);
}

}  // namespace
