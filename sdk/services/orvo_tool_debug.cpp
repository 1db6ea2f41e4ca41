// Editor tool operations: logs and canned answers.
#include "sdk/services/orvo_tool_debug.hpp"

#include "sdk/services/orvo_game_analytics.hpp"
#include "sdk/services/orvo_utils_services.hpp"

namespace OrvoAdComponent {

// Answers the game's platform calls in the editor, where no host exists. The menu and exit calls
// just write a log line, while the log-in, shortcut and sidebar calls run the caller's callback
// with success before they return. With ads on, init starts the analytics log-in and logs whether
// it succeeded; with ads off it does nothing.
void OrvoToolDebug::init(const rr::Json&) {
  if (!OrvoUtilsServices::openAd) return;
  OrvoGameAnalytics::login([](bool success, const std::string&) {
    if (success)
      OrvoUtilsServices::showLog("测试模式拉取配置成功");
    else
      OrvoUtilsServices::showLog("测试模式拉取配置失败", OrvoLogType::Error);
  });
}

void OrvoToolDebug::jumpMoreGame() { OrvoUtilsServices::showLog("点击了更多游戏挂件"); }
void OrvoToolDebug::jumpPravicy() { OrvoUtilsServices::showLog("点击了隐私协议挂件"); }
void OrvoToolDebug::exitGame() { OrvoUtilsServices::showLog("调用退出游戏功能"); }

void OrvoToolDebug::getDeviceInfo(rr::Json&, ResultCallback callBack) {
  if (callBack) callBack(true, "微信获取设备信息完成");
}

void OrvoToolDebug::showOrvoRealNameAuthPanel() {}
void OrvoToolDebug::vibrateToTime(std::int32_t) {}
void OrvoToolDebug::showGoodReview() {}

// No failure path exists here: the second callback is left unnamed and suc runs at once.
void OrvoToolDebug::platLogin(std::function<void()> suc, std::function<void()>) {
  OrvoUtilsServices::showLog("调用平台登录功能");
  if (suc) suc();
}

bool OrvoToolDebug::canShortcut() { return true; }

void OrvoToolDebug::createShortcut(BoolCallback callback) {
  OrvoUtilsServices::showLog("创建快捷桌面");
  // Without a registered callback_desktop the request ends here, and the caller's callback gets no
  // answer either.
  if (!OrvoUtilsServices::callback_desktop) return;
  OrvoUtilsServices::showLog("创建快捷桌面成功");
  OrvoUtilsServices::callback_desktop(true);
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
