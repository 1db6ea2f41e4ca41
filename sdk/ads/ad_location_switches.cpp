// Location switches, timed interstitial and refresh timers of the Android and debug agents.
#include "sdk/ads/ad_location_switches.hpp"

#include "engine/json/json.hpp"
#include "engine/log/format.hpp"
#include "engine/log/log.hpp"
#include "engine/log/outside_text.hpp"
#include "sdk/ads/orvo_ad_manager.hpp"
#include "sdk/ads/orvo_utils_ads.hpp"
#include "sdk/core/ad_decision_trail.hpp"
#include "sdk/core/orvo_timer.hpp"

namespace OrvoAdComponent::adAgentSupport {
namespace {
// Shared helpers through which both ad agents apply the server's ad settings. readLocationConfigs
// fills a map that bannerSwitches and interstitialSwitches later consult by location, and
// recordSwitchOff writes down a refusal that follows from it. The timer helpers hand back or take
// a tag that the calling agent stores, so no state is kept here.
constexpr int kTimedInterstitialLocation = 99999;
}  // namespace

OrvoAdConfig lookupSwitches(const AdConfigs& configs, const OrvoAdParame& param, const char* label) {
  auto it = configs.find(param.location);
  // A location the server does not list gets the default config, with both switches on, so an
  // empty map blocks nothing.
  OrvoAdConfig config = it == configs.end() ? OrvoAdConfig{} : it->second;
  OrvoUtilsAds::showLog(label + rr::outsideText(config.ToString()));
  return config;
}

OrvoAdConfig bannerSwitches(const AdConfigs& configs, const OrvoAdParame& param) {
  return lookupSwitches(configs, param, "当前位置服务器Banner的配置：");
}

OrvoAdConfig interstitialSwitches(const AdConfigs& configs, const OrvoAdParame& param) {
  return lookupSwitches(configs, param, "当前位置服务器插屏的配置：");
}

void recordSwitchOff(const char* kind, const OrvoAdParame& param, const char* switchName) {
  AdDecisionTrail::record(
      kind, param.location, "refused", "location_switch",
      rr::format("the server's switch {} is off at location {}", switchName, param.location),
      {{"location", param.location}, {switchName, false}});
}

bool readLocationConfigs(AdConfigs& configs) {
  configs.clear();
  rr::Json list = OrvoUtilsAds::getConfigJsonArryValue("ad_location_configs");
  rr::log::info("ad_location_configs:" +
                rr::outsideText(OrvoUtilsAds::getConfigStrValue("ad_location_configs", "no value")));
  // The map was already emptied above, so a false return leaves no old switches behind.
  if (OrvoUtilsAds::jsonText(list).empty()) return false;
  configs = parseAdLocationConfigs(list);
  return true;
}

void startTimedInterstitial(float seconds) {
  // The tag is not kept, so clearRefreshTimer cannot stop this timer; -1 makes it repeat without
  // end.
  OrvoTimer::SetInterval(
      seconds,
      [] {
        OrvoUtilsAds::showLog("定时调用插屏广告！");
        if (OrvoUtilsAds::adManager) OrvoUtilsAds::adManager->showIntersititialAd(kTimedInterstitialLocation);
      },
      -1);
}

void clearRefreshTimer(int& tag, bool resetTag) {
  if (tag < 0) return;
  OrvoTimer::ClearTimer(tag);
  // Callers pass false when they are about to store a new tag.
  if (resetTag) tag = -1;
}

int startRefreshTimer(float seconds, std::function<void()> tick) {
  return OrvoTimer::SetInterval(seconds, std::move(tick), -1);
}

int iconRefreshSeconds(const char* logLabel) {
  int seconds = OrvoUtilsAds::getConfigIntValue("native_icon_refresh_time", 15);
  OrvoUtilsAds::showLog(rr::format("服务器原生悬浮ICON 配置：{}{}", logLabel, seconds));
  // A setting of 3 gives 15, while 4 stays 4.
  if (seconds <= 3) {
    OrvoUtilsAds::showLog("悬浮ICON必须大于3秒，当前默认为15秒刷新");
    seconds = 15;
  }
  return seconds;
}

}  // namespace OrvoAdComponent::adAgentSupport
