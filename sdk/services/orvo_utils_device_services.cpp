// Device services of OrvoUtils: vibration, review prompt, exit, memory, language, and the mini-game host
// services with their fixed answers in this build.
#include <cmath>

#include "engine/log/format.hpp"
#include "engine/log/log.hpp"
#include "engine/platform/crypto.hpp"
#include "engine/platform/device.hpp"
#include "sdk/core/orvo_local_storage.hpp"
#include "sdk/core/plat_utils.hpp"
#include "sdk/services/orvo_tool.hpp"
#include "sdk/services/orvo_utils_services.hpp"

namespace OrvoAdComponent {
namespace {
// Serves the game's device requests by checking the platform and the openAd switch, then asking
// either orvoTool or the engine's rr::Device. The review prompt also depends on a configured
// interval and on two values in local storage, named by these keys. Host services such as sharing
// and the feed scene have fixed or empty answers.
constexpr const char* kLevelsWonKey = "levelComplateCount";
constexpr const char* kReviewOfferedKey = "can_show_good_review";
constexpr const char* kReviewOffered = "show_good_review";
}  // namespace

void OrvoUtilsServices::Vibrate(std::int64_t milliseconds) {
  if (!PlatUtils::isAndroid()) return;
  // With ads on the tool owns the vibration: the return below is taken even when no tool is set,
  // so the system vibrator is never used as well.
  if (openAd) {
    if (orvoTool) orvoTool->vibrateToTime(static_cast<std::int32_t>(milliseconds));
    return;
  }
  // Ads off leaves no Java side to ask: the system's vibrator service vibrates for the asked duration.
  rr::Device::vibrate(milliseconds);
}

void OrvoUtilsServices::PreserveAndroidPhoneVibrationPermission() { rr::Device::vibrate(); }

bool OrvoUtilsServices::isShowGoodReview() {
  if (!openAd || !PlatUtils::isAndroid()) return false;
  // The default of -1 keeps the prompt off when the server sends no interval; 0 does the same.
  const int interval = getConfigIntValue("show_good_review_interval", -1);
  if (interval <= 0) return false;
  // With an interval of 5, a stored count of 4 gives false and 5 passes on to the next check.
  if (ORVOLocalStorage::getIntItem(kLevelsWonKey, 0) < interval) return false;
  if (!ORVOLocalStorage::getStringItem(kReviewOfferedKey, "").empty()) return false;
  // Asking spends the offer: the mark is stored before true is returned, so later calls give false
  // while it stays in storage.
  ORVOLocalStorage::setStringItem(kReviewOfferedKey, kReviewOffered);
  return true;
}

void OrvoUtilsServices::GoToAppShopGoodReview() {
  if (openAd && PlatUtils::isAndroid() && orvoTool) orvoTool->showGoodReview();
}

void OrvoUtilsServices::exitGame() {
  if (openAd && orvoTool) orvoTool->exitGame();
}

void OrvoUtilsServices::platLogin(std::function<void()> suc, std::function<void()> fail) {
  // Unlike exitGame, this doesn't look at openAd; without a tool neither callback runs.
  if (orvoTool) orvoTool->platLogin(std::move(suc), std::move(fail));
}

float OrvoUtilsServices::GetSystemTotalMemorySize() {
  // MiB become GiB, rounded to two decimals: 7800 / 1024 = 7.6171875, times 100 rounds to 762,
  // giving 7.62.
  const double gibibytes = rr::Device::systemMemoryMiB() / 1024.0;
  return static_cast<float>(std::round(gibibytes * 100.0) / 100.0);
}

std::string OrvoUtilsServices::curLanguage() {
  switch (rr::Device::systemLanguage()) {
    case rr::SystemLanguage::Chinese:
    case rr::SystemLanguage::ChineseSimplified:
    case rr::SystemLanguage::ChineseTraditional:
      return "zh";
    default:
      return "en";
  }
}

std::string OrvoUtilsServices::agenerteUUID() { return rr::crypto::uuidCompact(); }

// The scene report belongs to the Douyin host; here only the one-time flag is spent.
void OrvoUtilsServices::reportScene() { isReportScene = false; }
void OrvoUtilsServices::reportRevisit(int, int) {}

int OrvoUtilsServices::getFeedGameScene() {
  showLog("是否为推荐流直出场景:0");
  return 0;
}

bool OrvoUtilsServices::isDouyinHostApp() { return false; }
void OrvoUtilsServices::share(const std::function<void(bool)>&) {}

void OrvoUtilsServices::goMiniGame(std::string_view gameId) {
  showLog(rr::format("跳转到小游戏 #gameId：{}", gameId));
}

std::string OrvoUtilsServices::kyxSystemInfo() { return ""; }
void OrvoUtilsServices::FixedWeChatInputSystem() {}

void OrvoUtilsServices::showOrvoRealNameAuthPanel() {
  if (!openAd) return;
  if (!PlatUtils::isAndroid()) {
    showLog("当前平台不显示实名弹窗！");
    return;
  }
  // A missing key reads as 0 and still shows the panel; only a negative value turns it off.
  if (getConfigIntValue("orvo_game_real_name", 0) < 0) {
    showLog("服务器配置不显示实名弹窗！");
    return;
  }
  if (orvoTool) orvoTool->showOrvoRealNameAuthPanel();
}

}  // namespace OrvoAdComponent
