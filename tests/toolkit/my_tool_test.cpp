// MyTool: delays as tweens, clearing tween lists, the pointer-down trigger, float rounding.
#include "toolkit/my_tool.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/tween/tweens.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace {

using rr::test::UiFixture;

// Checks MyTool's delays, list clearing, pointer-down trigger and float rounding. The fixture's
// frame(n) advances time in steps of 1/60 s, so the timed tests compare callback counts before and
// after a due moment. The rounding cases need no engine and run from a plain table.
class MyToolTest : public UiFixture {};

TEST_F(MyToolTest, DelayRunsItsActionOnceAfterItsTime) {
  int runs = 0;
  MyTool::TweenList list;
  rr::Tween t = MyTool::DelayToDo([&] { ++runs; }, 0.5f, &list);
  ASSERT_EQ(list.size(), 1u);
  // The list holds a handle to the same tween that the caller receives.
  EXPECT_TRUE(list[0] == t);
  frame(29);  // 0.483 s
  EXPECT_EQ(runs, 0);
  // 31 frames are 0.517 s, just past the delay.
  frame(2);
  EXPECT_EQ(runs, 1);
  frame(60);
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(t.isActive());
}

TEST_F(MyToolTest, ADelayInAClearedListNeverRuns) {
  int runs = 0;
  MyTool::TweenList list;
  MyTool::DelayToDo([&] { ++runs; }, 0.1f, &list);
  frame(3);  // 0.05 s
  MyTool::ClearTweenList(&list);
  EXPECT_TRUE(list.empty());
  // 33 frames in all are 0.55 s, well past the 0.1 s at which the action was due.
  frame(30);
  EXPECT_EQ(runs, 0);
}

TEST_F(MyToolTest, ADelayStandsStillAtTimeScaleZeroAndDiesWithAllTweens) {
  int runs = 0;
  rr::Time::setTimeScale(0);
  MyTool::DelayToDo([&] { ++runs; }, 0.1f);
  // Two seconds of frames, twenty times the delay.
  frame(120);
  EXPECT_EQ(runs, 0);
  rr::Time::setTimeScale(1);
  // 3 frames are 0.05 s, half the delay, so the tween is still pending when killAll() runs.
  frame(3);
  rr::tween::killAll();
  frame(30);
  EXPECT_EQ(runs, 0);
}

TEST_F(MyToolTest, DelayWithoutActionOrListJustEnds) {
  rr::Tween t = MyTool::DelayToDo(nullptr, 0.05f, nullptr);
  frame(10);
  EXPECT_FALSE(t.isActive());
  MyTool::ClearTweenList(nullptr);
}

TEST_F(MyToolTest, ClearingStopsRunningTweensWithoutCompletingThem) {
  MyTool::TweenList list;
  int finishedDone = 0, runningDone = 0;
  MyTool::DelayToDo([&] { ++finishedDone; }, 0.02f, &list);
  float x = 0;
  list.push_back(
      rr::tween::value<float>(0, 1, 1, [&](const float& v) { x = v; }).onComplete([&] { ++runningDone; }));
  list.push_back(rr::Tween{});  // an empty handle is skipped
  // 10 frames are 0.167 s: the 0.02 s delay has completed, while the 1 s tween is still under way.
  frame(10);
  EXPECT_EQ(finishedDone, 1);
  // The list now holds a finished, a running and an empty handle.
  MyTool::ClearTweenList(&list);
  EXPECT_TRUE(list.empty());
  float stoppedAt = x;
  // 90 frames are 1.5 s, longer than the whole tween, so one left alive would move x and count in
  // runningDone.
  frame(90);
  EXPECT_EQ(runningDone, 0);
  EXPECT_EQ(x, stoppedAt);
}

TEST_F(MyToolTest, PointDownTriggerKeepsOnlyTheLatestListenerAndFiresOnPress) {
  rr::Canvas* canvas = makeCanvas("Canvas");
  auto* trigger =
      makeNode("btn_startGame", canvas->transform(), {0, 0}, {600, 300})->addComponent<rr::EventTrigger>();
  int clicks = 0, first = 0, second = 0;
  // Added first to show that setting the pointer-down listener also removes entries of other event
  // types.
  trigger->addListener(rr::UiEventType::PointerClick, [&](rr::PointerEventData&) { ++clicks; });
  MyTool::EventTrigger_AddEvent_PointDown(trigger, [&](rr::PointerEventData&) { ++first; });
  MyTool::EventTrigger_AddEvent_PointDown(trigger, [&](rr::PointerEventData&) { ++second; });
  ASSERT_EQ(trigger->triggers.size(), 1u);
  EXPECT_EQ(trigger->triggers[0].eventID, rr::UiEventType::PointerDown);
  pressAt(centre());
  frame();
  EXPECT_EQ(second, 1);  // on the press, before any release
  releaseAt(centre());
  frame();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(clicks, 0);
  // A null callback still replaces the old entry, leaving a PointerDown entry without listeners.
  MyTool::EventTrigger_AddEvent_PointDown(trigger, nullptr);
  ASSERT_EQ(trigger->triggers.size(), 1u);
  EXPECT_EQ(trigger->triggers[0].callback.listenerCount(), 0u);
  EXPECT_THROW(MyTool::EventTrigger_AddEvent_PointDown(nullptr, nullptr), rr::NullReference);
}

TEST(GetFloatSubXiaoShu, RoundsLikeFixedPointFormatting) {
  struct Case {
    float in;
    int decimals;
    float out;
  };
  // Rounding follows the first seven significant digits, not the stored binary value: 0.145f lies
  // just below 0.145, yet reads as 0.1450000 and gives 0.15. Ties go away from zero, so 2.5 gives
  // 3 and -2.5 gives -3.
  const Case cases[] = {
      {1.0f / 9, 2, 0.11f},
      {0.125f, 2, 0.13f},
      {0.3333333f, 2, 0.33f},
      {2.5f, 0, 3},
      {-2.5f, 0, -3},
      {3.5f, 0, 4},
      {0.145f, 2, 0.15f},
      {1234.5678f, 1, 1234.6f},
      {99.995f, 2, 100},
      {0.0005f, 3, 0.001f},
      {0.00049f, 3, 0},
      {0.4f, 0, 0},
      {0.6f, 0, 1},
      {123456789.0f, 2, 123456800.0f},
      {7, 3, 7},
      {-0.016f, 2, -0.02f},
      {1e-30f, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.in << " with " << c.decimals);
    // Exact equality works because the result is parsed from decimal text to the nearest float,
    // just as the table's literal is.
    EXPECT_EQ(MyTool::GetFloatSubXiaoShu(c.in, c.decimals), c.out);
  }
  // NaN never compares equal, even to itself, so it cannot be a row of the table.
  EXPECT_TRUE(std::isnan(MyTool::GetFloatSubXiaoShu(std::nanf(""), 2)));
  EXPECT_EQ(MyTool::GetFloatSubXiaoShu(std::numeric_limits<float>::infinity(), 2),
            std::numeric_limits<float>::infinity());
  EXPECT_THROW(MyTool::GetFloatSubXiaoShu(1, -1), std::invalid_argument);
}

}  // namespace
