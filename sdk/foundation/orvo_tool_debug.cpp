// Editor tool operations: logs and canned answers.
#include "sdk/foundation/orvo_tool_debug.hpp"

#include "sdk/foundation/orvo_utils.hpp"
#include "sdk/services/orvo_game_analytics.hpp"

namespace OrvoAdComponent {

// Stands in for a platform's tool in the editor: operations write a log line, do nothing, or
// answer their callback with success before returning. Only the start-up step reaches further: it
// logs in through the analytics service and reports whether the configuration arrived, and it does
// nothing in ads-off mode. Callbacks are tested before use, so callers may pass empty ones.
void OrvoToolDebug::init(const rr::Json&) {
  if (!OrvoUtils::openAd) return;
  OrvoGameAnalytics::login([](bool success, const std::string&) {
    if (success)
      OrvoUtils::showLog("测试模式拉取配置成功");
    else
      OrvoUtils::showLog("测试模式拉取配置失败", OrvoLogType::Error);
  });
}

void OrvoToolDebug::jumpMoreGame() { OrvoUtils::showLog("点击了更多游戏挂件"); }
void OrvoToolDebug::jumpPravicy() { OrvoUtils::showLog("点击了隐私协议挂件"); }
void OrvoToolDebug::exitGame() { OrvoUtils::showLog("调用退出游戏功能"); }

void OrvoToolDebug::getDeviceInfo(rr::Json&, ResultCallback callBack) {
  if (callBack) callBack(true, "微信获取设备信息完成");
}

void OrvoToolDebug::showOrvoRealNameAuthPanel() {}
void OrvoToolDebug::vibrateToTime(std::int32_t) {}
void OrvoToolDebug::showGoodReview() {}

// Login succeeds at once inside this call; the second callback is unnamed because no path here
// fails.
void OrvoToolDebug::platLogin(std::function<void()> suc, std::function<void()>) {
  OrvoUtils::showLog("调用平台登录功能");
  if (suc) suc();
}

bool OrvoToolDebug::canShortcut() { return true; }

// When a reward action is armed in callback_desktop, it receives true first and the caller's
// callback second.
void OrvoToolDebug::createShortcut(BoolCallback callback) {
  OrvoUtils::showLog("创建快捷桌面");
  if (!OrvoUtils::callback_desktop) return;
  OrvoUtils::showLog("创建快捷桌面成功");
  OrvoUtils::callback_desktop(true);
  if (callback) callback(true);
}

void OrvoToolDebug::claimShortcut(BoolCallback callback) {
  if (callback) callback(true);
}

void OrvoToolDebug::checkCanSidebar(BoolCallback callback) {
  if (callback) callback(true);
}

void OrvoToolDebug::claimSidebar(BoolCallback callback) {
  if (callback) callback(true);
}

}  // namespace OrvoAdComponent
