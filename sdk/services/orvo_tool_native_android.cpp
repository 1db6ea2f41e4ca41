// Android tool operations: Java calls with the arguments the Java side expects.
#include "sdk/services/orvo_tool_native_android.hpp"

#include <exception>

#include "engine/log/format.hpp"
#include "sdk/core/android_java_class_helper.hpp"
#include "sdk/services/orvo_utils_services.hpp"

namespace OrvoAdComponent {

// Passes the game's platform calls on to static methods of the Java side through
// AndroidJavaClassHelper, mostly after a log line. init calls no Java method: with ads on it opens
// the server-init gate directly. The shortcut and sidebar calls don't reach Java either and answer
// false on the spot, in line with canShortcut.
void OrvoToolNativeAndroid::init(const rr::Json&) {
  if (!OrvoUtilsServices::openAd) return;
  try {
    // A std::exception that escapes the gate is logged below and goes no further, so init still
    // returns normally to its caller.
    OrvoUtilsServices::emitServerInit();
  } catch (const std::exception& e) {
    OrvoUtilsServices::showLog(rr::format("erro 初始化安卓端工具类异常！ #msg={}", e.what()));
  }
}

void OrvoToolNativeAndroid::jumpMoreGame() {
  OrvoUtilsServices::showLog("点击了更多游戏挂件");
  AndroidJavaClassHelper::CallStatic("showNativeMoreGame");
}

void OrvoToolNativeAndroid::jumpPravicy() {
  OrvoUtilsServices::showLog("点击了隐私协议挂件");
  AndroidJavaClassHelper::CallStatic("showPrivacyAgreement");
}

void OrvoToolNativeAndroid::exitGame() {
  OrvoUtilsServices::showLog("调用退出游戏功能");
  AndroidJavaClassHelper::CallStatic("gameExit");
}

void OrvoToolNativeAndroid::getDeviceInfo(rr::Json&, ResultCallback) {}

void OrvoToolNativeAndroid::showOrvoRealNameAuthPanel() {
  OrvoUtilsServices::showLog("调用原生实名制认证弹窗");
  AndroidJavaClassHelper::CallStatic("showRealNameAuthPanel", {std::string()});
}

void OrvoToolNativeAndroid::vibrateToTime(std::int32_t msTime) {
  OrvoUtilsServices::showLog(rr::format("原生安卓震动:{}毫秒", msTime));
  AndroidJavaClassHelper::CallStatic("vibrateToTime", {msTime});
}

void OrvoToolNativeAndroid::showGoodReview() {
  OrvoUtilsServices::showLog("展示好评弹窗");
  AndroidJavaClassHelper::CallStatic("jumpToHp");
}

// No Java call is made for a log-in: suc runs before this returns, and the unnamed failure
// callback is never used.
void OrvoToolNativeAndroid::platLogin(std::function<void()> suc, std::function<void()>) {
  OrvoUtilsServices::showLog("调用平台登录功能");
  if (suc) suc();
}

bool OrvoToolNativeAndroid::canShortcut() { return false; }

void OrvoToolNativeAndroid::createShortcut(BoolCallback callback) {
  // callback_desktop hears the refusal first, then the caller; when none is registered, neither is
  // told anything.
  if (!OrvoUtilsServices::callback_desktop) return;
  OrvoUtilsServices::callback_desktop(false);
  if (callback) callback(false);
}

void OrvoToolNativeAndroid::claimShortcut(BoolCallback callback) {
  if (callback) callback(false);
}

void OrvoToolNativeAndroid::checkCanSidebar(BoolCallback callback) {
  if (callback) callback(false);
}

void OrvoToolNativeAndroid::claimSidebar(BoolCallback callback) {
  if (callback) callback(false);
}

}  // namespace OrvoAdComponent
