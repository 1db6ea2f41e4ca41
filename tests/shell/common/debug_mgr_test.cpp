// The on-device debug list and its window: lines logged while closed, the buttons, Switch.
#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/log/log.hpp"
#include "engine/render/debug_gui.hpp"
#include "engine/render/render_system.hpp"
#include "shell/common/debug_mgr.hpp"
#include "shell/common/debugger.hpp"

namespace {

// Drives the debug list through Debugger and DebugMgr and works the window with injected mouse
// input. The list, its counters and the device switch are static and outlive the engine of a test,
// so they are reset around each one.
class DebugMgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rr::log::setConsoleEnabled(false);
    // The height must agree with the 1920 used in click(), or clicks miss the buttons.
    engine.input().setScreenSize(1080, 1920);
    DebugLogList::DebugInfo = false;
    DebugLogList::DebugCount = 0;
    DebugLogList::errorInfoList.clear();
    DebugLogList::droppedLines = 0;
  }
  void TearDown() override {
    Debugger::SetOnDevice(false);
    DebugLogList::DebugInfo = false;
    DebugLogList::errorInfoList.clear();
  }
  // A click at a rectangle of the debug interface (top-left pixels) over two frames.
  void click(const rr::Rect& r) {
    rr::Vector2 c = r.center();
    // Debug rectangles count y from the top and the injected mouse from the bottom, so a centre at
    // y = 60 is sent as 1860.
    engine.input().injectMouseMove({c.x, 1920 - c.y});
    engine.input().injectMouseButton(0, true);
    // Press and release need a frame each, so that the interface sees the button go down and then
    // up.
    engine.runFrames(1);
    engine.input().injectMouseButton(0, false);
    engine.runFrames(1);
  }
  rr::Engine engine;
};

TEST_F(DebugMgrTest, DeviceLinesGoToTheListEvenWhileTheWindowIsClosedAndClearEmptiesIt) {
  DebugMgr* mgr = DebugMgr::Instance();
  Debugger::LogWarning("off the device: to the log");
  EXPECT_TRUE(DebugMgr::errorInfoList.empty());
  Debugger::SetOnDevice(true);
  Debugger::LogWarning("UI_manager add_button_listener: not Button Component!");
  Debugger::LogError("second");
  EXPECT_FALSE(DebugMgr::DebugInfo);
  ASSERT_EQ(DebugMgr::errorInfoList.size(), 2u);
  EXPECT_EQ(DebugMgr::errorInfoList[0], "UI_manager add_button_listener: not Button Component!");

  // The button rectangles get their size when the window is drawn, so one frame must run before
  // they can be clicked.
  engine.runFrames(1);
  ASSERT_GT(mgr->clearRect.width, 0);
  EXPECT_GE(mgr->showErrorRect.y, 40);  // below the gap
  click(mgr->clearRect);
  EXPECT_TRUE(DebugMgr::errorInfoList.empty());
  EXPECT_FALSE(DebugMgr::DebugInfo);
}

TEST_F(DebugMgrTest, ShowErrorOpensTheWindowAndSwitchCountsItsOpenings) {
  DebugMgr* mgr = DebugMgr::Instance();
  DebugMgr::Log("kept");
  engine.runFrames(1);
  click(mgr->showErrorRect);
  EXPECT_TRUE(DebugMgr::DebugInfo);
  EXPECT_EQ(DebugMgr::DebugCount, 0);  // the button is no Switch
  ASSERT_EQ(DebugMgr::errorInfoList.size(), 1u);
  engine.runFrames(2);  // the window with its list draws without trouble

  // From open with a count of 0, the four calls close, open (1), close and open (2). Closing does
  // not count.
  DebugMgr::Switch();  // closes
  EXPECT_FALSE(DebugMgr::DebugInfo);
  DebugMgr::Switch();
  DebugMgr::Switch();
  DebugMgr::Switch();
  EXPECT_TRUE(DebugMgr::DebugInfo);
  EXPECT_EQ(DebugMgr::DebugCount, 2);
  ASSERT_EQ(DebugMgr::errorInfoList.size(), 1u);
  // The single entry is the count of the latest opening; "kept" and the earlier "1" are gone, so
  // opening by Switch starts the list afresh.
  EXPECT_EQ(DebugMgr::errorInfoList[0], "2");
}

TEST_F(DebugMgrTest, TheListKeepsTheNewestLinesOfALongRun) {
  Debugger::SetOnDevice(true);
  rr::log::Capture capture;
  const std::size_t extra = 30;
  for (std::size_t i = 0; i < DebugLogList::maxLines + extra; ++i) Debugger::Log("line " + std::to_string(i));
  ASSERT_EQ(DebugMgr::errorInfoList.size(), DebugLogList::maxLines);
  EXPECT_EQ(DebugMgr::errorInfoList.front(), "line " + std::to_string(extra));
  EXPECT_EQ(DebugMgr::errorInfoList.back(), "line " + std::to_string(DebugLogList::maxLines + extra - 1));
  EXPECT_EQ(DebugLogList::droppedLines, extra);
  // Thirty lines were dropped but the notice is logged once, which keeps a long run from flooding
  // the log.
  EXPECT_EQ(capture.count("the oldest are dropped"), 1u);
}

}  // namespace
