// The SDK log: console prefix and levels, the pre-ready buffer, the log view on "CanvasLog" with its
// pending lines and its show, hide and clear buttons.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/log/outside_text.hpp"

#include "engine/assets/resources.hpp"
#include "engine/assets/template.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/text.hpp"
#include "sdk/panels/log_view.hpp"
#include "sdk/services/orvo_tool_debug.hpp"
#include "tests/sdk/support/sdk_fixture.hpp"

namespace OrvoAdComponent {
namespace {

// Drives the static log functions of OrvoUtils and checks where each line ends up. A line goes to
// the console, and until the SDK is ready it is also kept in logArray. Once the view is switched
// on, the buffer is handed to it: lines wait in pendingLogs while the list is hidden and become
// logItems when it is shown. The view is built from the template on the SDK object, so tests that
// need one call giveSdkObject() first. Destroyed objects go away only when a frame runs, hence the
// runFrames(1) before such checks.
class OrvoLogTest : public test::SdkTest {
 protected:
  // The SDK object with its log view template, not yet launched.
  void giveSdkObject() {
    rr::GameObject* object = rr::GameObject::create("OrvoUtils");
    // Deactivated before the component is added, so that adding it does not launch the SDK.
    object->setActive(false);
    auto* sdk = object->addComponent<OrvoUtils>();
    sdk->logViewPrefab = rr::loadResource<rr::Template>("OrvoConfig/Prefabs/LogView");
    // Set by hand, since nothing here launches the SDK; the view's template is reached through
    // this pointer.
    OrvoUtils::instance = sdk;
  }
  static std::vector<std::string> viewLines() {
    std::vector<std::string> out;
    // Reads only lines already turned into items. It must also work while the list is hidden, as
    // one test calls it after BtnHide.
    for (const auto& line : OrvoUtils::logOutView->logItems)
      out.push_back(line->getComponentInChildren<rr::Text>(true)->text());
    return out;
  }
  static void press(const rr::Ref<rr::Button>& button) { button->press(); }
};

TEST_F(OrvoLogTest, ConsoleLinesCarryThePrefixAndWarningsAreErrors) {
  OrvoUtils::showLog("信息");
  // The console knows no separate warning here: Warn comes out at the Error level, and only the
  // default type gives Info.
  OrvoUtils::showLog("警告", OrvoLogType::Warn);
  OrvoUtils::showLog("错误", OrvoLogType::Error);
  std::vector<rr::log::Line> lines = logs.lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].text, "[OrvoCommon]:信息");
  EXPECT_EQ(lines[0].level, rr::log::Level::Info);
  EXPECT_EQ(lines[1].level, rr::log::Level::Error);
  EXPECT_EQ(lines[2].level, rr::log::Level::Error);
  OrvoUtils::show_log_to_console = false;
  OrvoUtils::showLog("quiet");
  EXPECT_FALSE(logs.contains("quiet"));
}

TEST_F(OrvoLogTest, MessagesBeforeReadyAreBufferedAndAfterNot) {
  OrvoUtils::showLog("early");
  // The buffer keeps the bare text; the "[OrvoCommon]:" prefix belongs to the console line only.
  EXPECT_EQ(OrvoUtils::logArray, std::vector<std::string>{"early"});
  OrvoUtils::orvoTool = std::make_shared<OrvoToolDebug>();
  OrvoUtils::emitServerInit();  // its own log line is still buffered: the gate opens after it
  OrvoUtils::showLog("late");
  EXPECT_EQ(OrvoUtils::logArray, (std::vector<std::string>{"early", "组件初始化成功！"}));
}

TEST_F(OrvoLogTest, ViewSwitchedOnShowsTheWholeStartUpInOrder) {
  giveSdkObject();
  for (int i = 0; i < 10; ++i) OrvoUtils::showLog("line " + std::to_string(i));
  OrvoUtils::is_show_log_view = true;
  OrvoUtils::showLog("line 10");
  EXPECT_TRUE(OrvoUtils::logArray.empty());
  ASSERT_TRUE(OrvoUtils::logOutView);
  // The list starts hidden, as the template has it: the lines wait until it is shown.
  EXPECT_EQ(OrvoUtils::logOutView->pendingLogs.size(), 11u);
  press(OrvoUtils::logOutView->BtnShow);
  std::vector<std::string> lines = viewLines();
  ASSERT_EQ(lines.size(), 11u);
  for (int i = 0; i < 11; ++i) EXPECT_EQ(lines[static_cast<std::size_t>(i)], "line " + std::to_string(i));
  EXPECT_TRUE(OrvoUtils::logOutView->pendingLogs.empty());
}

TEST_F(OrvoLogTest, ViewCanvasIsOnTopAndTheViewFitsTheScreen) {
  giveSdkObject();
  // Called directly, printLogsToView makes the view even though is_show_log_view was not set.
  OrvoUtils::printLogsToView("x");
  rr::GameObject* canvasObject = rr::GameObject::find("CanvasLog");
  ASSERT_NE(canvasObject, nullptr);
  // 32767 is the largest signed 16-bit value.
  EXPECT_EQ(canvasObject->getComponent<rr::Canvas>()->sortingOrder(), 32767);
  EXPECT_NE(canvasObject->getComponent<rr::CanvasScaler>(), nullptr);
  EXPECT_NE(canvasObject->getComponent<rr::GraphicRaycaster>(), nullptr);
  EXPECT_TRUE(canvasObject->isPersistent());
  auto* rect = dynamic_cast<rr::RectTransform*>(OrvoUtils::logOutView->transform());
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->parent(), canvasObject->transform());
  EXPECT_FLOAT_EQ(rect->size().y, 1000);
}

TEST_F(OrvoLogTest, LandscapeViewIs600High) {
  // Set before the view is made, so that its height is chosen for landscape: 600 here, against
  // 1000 on the default portrait screen.
  engine.input().setScreenSize(1920, 1080);
  giveSdkObject();
  OrvoUtils::printLogsToView("x");
  EXPECT_FLOAT_EQ(dynamic_cast<rr::RectTransform*>(OrvoUtils::logOutView->transform())->size().y, 600);
}

TEST_F(OrvoLogTest, HiddenListKeepsLinesPendingUntilShown) {
  giveSdkObject();
  OrvoUtils::is_show_log_view = true;
  OrvoUtils::showLog("a");
  // Hiding does not destroy the view, so this pointer holds for the whole test.
  LogView* view = OrvoUtils::logOutView.get();
  press(view->BtnShow);
  OrvoUtils::showLog("b");
  press(view->BtnHide);
  OrvoUtils::showLog("c");
  OrvoUtils::showLog("d");
  EXPECT_EQ(view->pendingLogs, (std::vector<std::string>{"c", "d"}));
  EXPECT_EQ(viewLines(), (std::vector<std::string>{"a", "b"}));
  // Showing again appends the waiting lines after those already listed, so the order of logging is
  // kept: "a", "b", then "c", "d".
  press(view->BtnShow);
  EXPECT_EQ(viewLines(), (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST_F(OrvoLogTest, ClearStartsANewList) {
  giveSdkObject();
  OrvoUtils::is_show_log_view = true;
  OrvoUtils::showLog("a");
  LogView* view = OrvoUtils::logOutView.get();
  press(view->BtnShow);
  OrvoUtils::showLog("b");
  press(view->BtnClear);
  // The old items are children of content until a frame has completed their removal.
  engine.runFrames(1);
  EXPECT_TRUE(view->logItems.empty());
  EXPECT_EQ(view->content->childCount(), 0);
  // Clearing leaves the list shown, so the new line becomes an item at once instead of waiting in
  // pendingLogs.
  OrvoUtils::showLog("c");
  EXPECT_EQ(viewLines(), std::vector<std::string>{"c"});
}

TEST_F(OrvoLogTest, DestroyedViewIsMadeAgainByTheNextLine) {
  giveSdkObject();
  OrvoUtils::printLogsToView("a");
  rr::destroy(OrvoUtils::logOutView->gameObject());
  engine.runFrames(1);
  // The reference turns false once its object is gone, and that is how the next line knows to
  // build a new view. "a" went with the old view, so only "b" is pending afterwards.
  EXPECT_FALSE(OrvoUtils::logOutView);
  OrvoUtils::printLogsToView("b");
  ASSERT_TRUE(OrvoUtils::logOutView);
  EXPECT_EQ(OrvoUtils::logOutView->pendingLogs, std::vector<std::string>{"b"});
}

TEST_F(OrvoLogTest, WithoutTemplateNothingIsShown) {
  // No SDK object was given, so there is no template. The call must stop before it makes the
  // canvas, or an empty "CanvasLog" would be left behind.
  OrvoUtils::printLogsToView("a");
  EXPECT_FALSE(OrvoUtils::logOutView);
  EXPECT_EQ(rr::GameObject::find("CanvasLog"), nullptr);
}

TEST_F(OrvoLogTest, ShowLogCallLogsAJsonStringsContent) {
  // The raw literal includes the quotes: the argument is JSON text, and its decoded content is
  // what gets logged.
  OrvoUtils::showLogCall(R"("原生日志")");
  EXPECT_TRUE(logs.contains("[OrvoCommon]:原生日志"));
}

TEST_F(OrvoLogTest, OutsideTextCannotForgeLinesOrFloodTheLog) {
  // This text holds a real newline and escape character. The next call holds the JSON escape \n,
  // which becomes a real newline only when decoded, so escaping has to come after decoding. Both
  // must reach the console as visible "\\n" and "\\x1b".
  OrvoUtils::rewardVideoAdCallBack("{\"code\":1}\n15:00:00.000 critical FORGED\x1b[31m");
  OrvoUtils::showLogCall(R"("host says\nFORGED too")");
  OrvoUtils::onShowCallBack(std::string(7u << 20, 'x'));  // a 7 MB message
  std::size_t longest = 0;
  for (const rr::log::Line& line : logs.lines()) {
    EXPECT_EQ(line.text.find_first_of("\n\x1b"), std::string::npos) << line.text.substr(0, 80);
    longest = std::max(longest, line.text.size());
  }
  // Twice the limit leaves room for the prefix and the cut note around the text that is kept.
  EXPECT_LT(longest, 2 * rr::kOutsideTextLimit);
  EXPECT_TRUE(
      logs.contains("[OrvoCommon]:rewardVideoAdCallBack result：{\"code\":1}\\n15:00:00.000 critical "
                    "FORGED\\x1b[31m"));
  EXPECT_TRUE(logs.contains("[OrvoCommon]:host says\\nFORGED too"));
  // 7 << 20 is 7340032: the note gives the full size of the message, not the size kept.
  EXPECT_TRUE(logs.contains("…[7340032 bytes, cut to 1024]"));
  // An ordinary message is logged as it is.
  OrvoUtils::onShowCallBack(R"({"scene":1001})");
  EXPECT_TRUE(logs.contains("[OrvoCommon]:onShowCallBack result：{\"scene\":1001}"));
}

TEST_F(OrvoLogTest, StartUpBufferKeepsTheNewestLinesAndCountsTheRest) {
  giveSdkObject();
  const std::size_t extra = 250;
  for (std::size_t i = 0; i < OrvoUtils::maxBufferedLogs + extra; ++i)
    OrvoUtils::showLog("line " + std::to_string(i));
  ASSERT_EQ(OrvoUtils::logArray.size(), OrvoUtils::maxBufferedLogs);
  EXPECT_EQ(OrvoUtils::logArray.front(), "line " + std::to_string(extra));
  EXPECT_EQ(OrvoUtils::logArray.back(), "line " + std::to_string(OrvoUtils::maxBufferedLogs + extra - 1));
  EXPECT_EQ(OrvoUtils::logArrayDropped, extra);
  // The overflow is reported once, not for each of the 250 dropped lines, and the report does not
  // enter the buffer itself.
  EXPECT_EQ(logs.count("the start-up log buffer holds 1000 lines"), 1u);

  OrvoUtils::is_show_log_view = true;
  OrvoUtils::showLog("now");
  const std::vector<std::string>& pending = OrvoUtils::logOutView->pendingLogs;
  // A full buffer plus "now" is one line over the limit, so the oldest gives way. The drop counter
  // starts again at 0 after the handover.
  ASSERT_EQ(pending.size(), OrvoUtils::maxBufferedLogs);  // the hidden view keeps the newest too
  EXPECT_EQ(pending.back(), "now");
  EXPECT_EQ(OrvoUtils::logArrayDropped, 0u);
  EXPECT_TRUE(OrvoUtils::logArray.empty());
}

TEST_F(OrvoLogTest, ViewKeepsTheNewestLines) {
  giveSdkObject();
  OrvoUtils::is_show_log_view = true;
  OrvoUtils::showLog("first");
  press(OrvoUtils::logOutView->BtnShow);
  for (std::size_t i = 0; i < OrvoUtils::maxBufferedLogs + 5; ++i)
    OrvoUtils::showLog("line " + std::to_string(i));
  std::vector<std::string> lines = viewLines();
  ASSERT_EQ(lines.size(), OrvoUtils::maxBufferedLogs);
  EXPECT_EQ(lines.front(), "line 5");
  EXPECT_EQ(lines.back(), "line " + std::to_string(OrvoUtils::maxBufferedLogs + 4));
}

}  // namespace
}  // namespace OrvoAdComponent
