// Ad manager: gates, time rules, delayed interstitials, the rewarded flow and the banner button lift.
#include "sdk/ads/orvo_ad_manager.hpp"

#include <utility>

#include "engine/json/json.hpp"
#include "engine/json/json_text.hpp"
#include "engine/log/format.hpp"
#include "engine/log/outside_text.hpp"
#include "sdk/ads/orvo_ad_agent_debug.hpp"
#include "sdk/ads/orvo_ad_agent_native_android.hpp"
#include "sdk/ads/orvo_utils_ads.hpp"
#include "sdk/ads/reward_video_outcome.hpp"
#include "sdk/core/ad_decision_trail.hpp"
#include "sdk/core/orvo_text.hpp"
#include "sdk/core/orvo_timer.hpp"
#include "sdk/core/pelo_ad_enums.hpp"
#include "sdk/core/plat_utils.hpp"

namespace OrvoAdComponent {
namespace {

// Filters ad requests through shared gates and hands those that pass to one agent, picked by
// platform at construction. The time rules count from luanch_time or from the last interstitial
// that passed, with limits read from the configuration at each check. A rewarded request is parked
// in rewardVideoCallBackObj until the host's JSON result takes it out and runs one of its actions.
// The banner height is shared as well: a show notice sets it, and the button lift reads and
// updates it.
constexpr float kDefaultBannerHeight = 315;

bool adsOn() { return OrvoUtilsAds::openAd; }
bool serverReady() { return OrvoUtilsAds::checkCommonIsInit(); }

// Whole seconds, with the remainder cut off: 29,999 ms after luanch_time gives 29, so a limit of
// 30 still holds the ad back.
std::int64_t secondsSinceLaunch() {
  return (OrvoUtilsAds::ConvertDateTimeToLong() - OrvoUtilsAds::luanch_time) / 1000;
}

// ---- The decision trail: each request ends in exactly one record of why ----

using Trail = AdDecisionTrail;

// The first gate that holds a request back, in words and figures; none when every gate passed.
struct Refusal {
  const char* reason;
  std::string words;
  rr::Json data;
};

Refusal adsOffRefusal() { return {"ads_off", "ads are off (openAd is false)", {{"openAd", false}}}; }
Refusal notReadyRefusal() {
  return {"server_not_ready",
          "the server configuration has not arrived: the server-init gate is closed",
          {{"gate", "server_init"}, {"open", false}}};
}

void refuse(const char* kind, int location, const Refusal& why) {
  Trail::record(kind, location, "refused", why.reason, why.words, why.data);
}

// Asks the agent; unless the agent recorded an answer of its own (a location switch that is off, a
// failed host call, a simulated reward), the record says the agent was asked.
template <typename Ask>
void askAgent(const char* kind, int location, Ask&& ask) {
  std::size_t before = Trail::total();
  ask();
  if (Trail::total() == before)
    Trail::record(kind, location, "asked", "gates_passed",
                  "every gate passed: the agent was asked to show it");
}

std::optional<Refusal> graceTimeRefusal(const char* key, const char* what) {
  float first = OrvoUtilsAds::getConfigFloatValue(key, 0);
  if (!(first > 0)) return std::nullopt;
  std::int64_t elapsed = secondsSinceLaunch();
  OrvoUtilsAds::showLog(
      rr::format("验证当前广告显示时间：#{}={} #interval={}", key, floatText(first), elapsed));
  if (!(first > static_cast<float>(elapsed))) return std::nullopt;
  return Refusal{key,
                 rr::format("within the first {} s after launch, {} wait", floatText(first), what),
                 {{key, first}, {"seconds_since_launch", elapsed}}};
}

// The start-up grace time of every ad.
std::optional<Refusal> showTimeRefusal() {
  if (!serverReady()) return notReadyRefusal();
  return graceTimeRefusal("first_show_ad_time", "all ads");
}

// The grace time of interstitials and their spacing; a pass takes the time as the last show.
std::optional<Refusal> insertTimeRefusal(std::int64_t& insertLastShowTime) {
  if (!serverReady()) return notReadyRefusal();
  if (std::optional<Refusal> early = graceTimeRefusal("first_show_insert_time", "interstitials"))
    return early;
  float spacing = OrvoUtilsAds::getConfigFloatValue("interstitial_show_interval_time", 0);
  if (!(spacing > 0)) return std::nullopt;
  std::int64_t now = OrvoUtilsAds::ConvertDateTimeToLong();
  std::int64_t sinceLast = (now - insertLastShowTime) / 1000;
  if (spacing > static_cast<float>(sinceLast)) {
    OrvoUtilsAds::showLog(
        rr::format("验证当前插屏广告显示时间：#interstitial_show_interval_time={} #interval={}",
                   floatText(spacing), sinceLast));
    return Refusal{
        "interstitial_spacing",
        rr::format("{} s since the last interstitial, {} s must pass", sinceLast, floatText(spacing)),
        {{"interstitial_show_interval_time", spacing}, {"seconds_since_last", sinceLast}}};
  }
  // Taken when the gate passes, before any delay and whether or not the agent then shows the ad.
  insertLastShowTime = now;
  return std::nullopt;
}

// Code 0 stands until an integer has been read. Only 1 is rewarded, so an early return from the
// reader ends as a failure.
struct RewardResult {
  int code = 0;
  std::string msg;
};

// A result that is not a JSON object with an integer "code" is logged and counts as a failure, so that
// the waiting game gets its failure action instead of waiting for ever.
RewardResult readRewardResult(const std::string& text) {
  RewardResult result;
  std::string error;
  std::optional<rr::Json> parsed = rr::tryParseJson(text, &error);
  if (!parsed || !parsed->is_object()) {
    OrvoUtilsAds::showLog(
        rr::format("rewardVideoAdCallBack #code= #msg= (the result is not a JSON object{}{}: {})",
                   error.empty() ? "" : ", ", rr::outsideText(error), rr::outsideText(text)),
        OrvoLogType::Error);
    return result;
  }
  // Read before the code is checked, so a result with an unusable code still carries its message
  // to the failure action.
  if (auto msg = parsed->find("msg"); msg != parsed->end()) result.msg = rr::jsonValueText(*msg);
  // The message reaches the game's failure action whole; logs get it bounded.
  const std::string msgText = rr::outsideText(result.msg);
  std::string codeText;
  if (auto code = parsed->find("code"); code != parsed->end()) codeText = rr::jsonValueText(*code);
  // Going through the text form lets the number 1 and the string "1" count alike.
  std::optional<std::int32_t> code = parseInt32(codeText);
  OrvoUtilsAds::showLog(
      rr::format("rewardVideoAdCallBack #code={} #msg={}", rr::outsideText(codeText), msgText));
  if (!code) {
    OrvoUtilsAds::showLog(
        rr::format("rewardVideoAdCallBack: \"code\" is not an integer in {}: handled as a failure",
                   rr::outsideText(text)),
        OrvoLogType::Error);
    return result;
  }
  result.code = *code;
  return result;
}

}  // namespace

// Runs init at once because the methods that reach adAgent use it without a null test.
OrvoAdManager::OrvoAdManager(float height) : bannerHeight(height) { init(); }

void OrvoAdManager::init() {
  OrvoUtilsAds::showLog("OrvoAdManager init!");
  // The mini-game hosts' flags (WeChat, Douyin, Oppo, Vivo, Kwai, Huawei, Honor, TikTok) would choose
  // their host agents; none is set in this build.
  if (PlatUtils::isAndroid())
    adAgent = std::make_shared<OrvoAdAgentNativeAndroid>();
  else
    adAgent = std::make_shared<OrvoAdAgentDebug>();
  adAgent->init();
}

// Has no gate of its own, so the caller must wait until the server configuration is ready.
void OrvoAdManager::initAdConfig() { adAgent->initAdConfig(); }

void OrvoAdManager::showBannerAd(int location) {
  if (!adsOn()) return refuse("banner", location, adsOffRefusal());
  OrvoUtilsAds::showLog(rr::format("展示Banner广告 #location={}", location));
  if (!serverReady()) return refuse("banner", location, notReadyRefusal());
  if (std::optional<Refusal> early = showTimeRefusal()) return refuse("banner", location, *early);
  askAgent("banner", location, [&] { adAgent->showBannerAd(OrvoAdParame(location, false)); });
}

void OrvoAdManager::hideBannerAd() {
  if (!adsOn() || !serverReady()) return;
  OrvoUtilsAds::showLog("隐藏Banner广告");
  adAgent->hideBannerAd();
}

void OrvoAdManager::ShowCurBannerAd() {
  if (!adsOn() || !serverReady()) return;
  OrvoUtilsAds::showLog("闪烁Banner广告");
  adAgent->showCurBannerAd();
}

void OrvoAdManager::HideCurBannerAd() {
  if (!adsOn() || !serverReady()) return;
  OrvoUtilsAds::showLog("闪烁Banner广告");
  adAgent->hideCurBannerAd();
}

void OrvoAdManager::showIntersititialAd(int location) {
  const char* kind = "interstitial";
  if (!adsOn()) return refuse(kind, location, adsOffRefusal());
  OrvoUtilsAds::showLog(rr::format("展示插屏广告 #location={}", location));
  if (!serverReady()) return refuse(kind, location, notReadyRefusal());
  if (std::optional<Refusal> early = showTimeRefusal()) return refuse(kind, location, *early);
  if (std::optional<Refusal> spaced = insertTimeRefusal(insertLastShowTime))
    return refuse(kind, location, *spaced);
  OrvoAdParame param(location, false);
  float delay = OrvoUtilsAds::getConfigFloatValue("interstitial_delay_show_time", 0);
  if (delay > 0) {
    OrvoUtilsAds::showLog(rr::format("延迟：{}秒，展示插屏广告 #location={}", floatText(delay), location));
    Trail::record(kind, location, "delayed", "interstitial_delay_show_time",
                  rr::format("every gate passed: the agent is asked after {} s", floatText(delay)),
                  {{"interstitial_delay_show_time", delay}});
    std::weak_ptr<AdAgent> agent = adAgent;
    OrvoTimer::SetTimeout(delay, [agent, param] {
      if (auto live = agent.lock()) live->showIntersititialAd(param);
    });
    return;
  }
  askAgent(kind, location, [&] { adAgent->showIntersititialAd(param); });
}

void OrvoAdManager::showIntersitialVideoAd() {
  const char* kind = "interstitial_video";
  if (!adsOn()) return refuse(kind, -1, adsOffRefusal());
  OrvoUtilsAds::showLog("展示插屏视频广告");
  if (!serverReady()) return refuse(kind, -1, notReadyRefusal());
  if (std::optional<Refusal> early = showTimeRefusal()) return refuse(kind, -1, *early);
  askAgent(kind, -1, [&] { adAgent->showIntersititialVideoAd(); });
}

void OrvoAdManager::showReardVideoAd(const std::shared_ptr<RewardVideoCallBack>& callBack) {
  if (!adsOn()) {
    Trail::record("rewarded", -1, "rewarded", "ads_off",
                  "ads are off (openAd is false): the reward is given at once", {{"openAd", false}});
    if (callBack && callBack->onSuccess)
      callBack->onSuccess();
    else
      OrvoUtilsAds::showLog("激励视频广告 没有成功回调");
    return;
  }
  OrvoUtilsAds::showLog("展示激励视频广告");
  if (serverReady()) {
    if (!callBack) {  // a null callback leaves a pending one in place
      askAgent("rewarded", -1, [&] { adAgent->showReardVideo(nullptr); });
      return;
    }
    // The request still waiting is answered (as a failure) rather than dropped: its caller waits for it.
    if (std::shared_ptr<RewardVideoCallBack> waiting = std::exchange(rewardVideoCallBackObj, nullptr)) {
      OrvoUtilsAds::showLog(
          "a new rewarded video was asked for while one waited for its result: the waiting one fails",
          OrvoLogType::Warn);
      Trail::record("rewarded", -1, "failed", "replaced",
                    "a new rewarded video was asked for while this one waited");
      runRewardVideoFail(*waiting, rewardVideoLoadFailedText());
    }
    auto settled = std::make_shared<bool>(false);
    std::shared_ptr<RewardVideoCallBack> once = settleOnce(callBack, settled);
    rewardVideoCallBackObj = once;
    askAgent("rewarded", -1, [&] { adAgent->showReardVideo(once); });
    // An agent that answered at once (the debug agent's reward, a Java call that failed) leaves nothing to
    // wait for, so a later host result cannot run the callback a second time.
    if (*settled && rewardVideoCallBackObj == once) rewardVideoCallBackObj.reset();
    if (!*settled) failUnlessAnswered(once, settled);
    return;
  }
  Refusal why = notReadyRefusal();
  Trail::record("rewarded", -1, "failed", why.reason, why.words + ": the video fails", why.data);
  if (callBack && callBack->onFail) callBack->onFail(rewardVideoLoadFailedText());
}

void OrvoAdManager::rewardVideoAdCallBack(const std::string& result) {
  RewardResult outcome = readRewardResult(result);
  Trail::record("rewarded", -1, outcome.code == 1 ? "rewarded" : "failed", "agent_answer",
                outcome.code == 1 ? "the host answered: watched to the end" : "the host answered: no reward",
                {{"code", outcome.code},
                 {"msg", rr::outsideText(outcome.msg)},
                 {"waiting", rewardVideoCallBackObj != nullptr}});
  if (!rewardVideoCallBackObj) {
    OrvoUtilsAds::showLog("激励视频广告 回调函数为null");
    return;
  }
  // Cleared before the action runs, so that an action that asks for the next video keeps its callback.
  std::shared_ptr<RewardVideoCallBack> callBack = std::exchange(rewardVideoCallBackObj, nullptr);
  if (outcome.code == 1) {
    if (callBack->onSuccess) {
      OrvoUtilsAds::showLog("执行激励视频广告成功回调！");
      callBack->onSuccess();
    } else {
      OrvoUtilsAds::showLog("激励视频广告 没有成功回调");
    }
    return;
  }
  runRewardVideoFail(*callBack, outcome.msg);
}

rr::GameObject* OrvoAdManager::showNativeIconAd(const OrvoAdParame& param) {
  const char* kind = "native_icon";
  const int location = param.location;
  if (!adsOn()) return refuse(kind, location, adsOffRefusal()), nullptr;
  OrvoUtilsAds::showLog("展示原生悬浮ICON广告");
  if (!PlatUtils::isDebug()) {
    if (!serverReady()) return refuse(kind, location, notReadyRefusal()), nullptr;
    if (std::optional<Refusal> early = showTimeRefusal()) return refuse(kind, location, *early), nullptr;
    if (int refresh = OrvoUtilsAds::getConfigIntValue("native_icon_refresh_time", -1); refresh <= 0) {
      OrvoUtilsAds::showLog("服务器未开启原生悬浮ICON");
      Trail::record(kind, location, "refused", "native_icon_refresh_time",
                    "the server has not turned the floating icon on",
                    {{"native_icon_refresh_time", refresh}});
      return nullptr;
    }
  }
  askAgent(kind, location, [&] { adAgent->showNativeIcon(param); });
  return nullptr;
}

void OrvoAdManager::hideNativeIcon() {
  if (!adsOn() || !serverReady()) return;
  OrvoUtilsAds::showLog("隐藏原生悬浮ICON广告");
  adAgent->hideNativeIcon();
}

void OrvoAdManager::showCustomAd(const OrvoAdParame& param) {
  const char* kind = "custom";
  const int location = param.location;
  if (!adsOn()) return refuse(kind, location, adsOffRefusal());
  if (!serverReady()) return refuse(kind, location, notReadyRefusal());
  if (std::optional<Refusal> early = showTimeRefusal()) return refuse(kind, location, *early);
  OrvoUtilsAds::showLog(rr::format("显示原生模版广告: {}", param.location));
  askAgent(kind, location, [&] { adAgent->showCustomAd(param); });
}

void OrvoAdManager::hideCustomAd(int location) {
  if (!adsOn() || !serverReady()) return;
  OrvoUtilsAds::showLog(rr::format("隐藏原生模版广告: {}", location));
  adAgent->hideCustomAd(location);
}

bool OrvoAdManager::checkShowAdTime() { return !showTimeRefusal(); }

bool OrvoAdManager::checkInsertAdTime() { return !insertTimeRefusal(insertLastShowTime); }

// The button moves before the banner is requested, so it is lifted even when a gate then refuses
// the ad.
void OrvoAdManager::ShowMoveBtnBanner(int location, rr::Transform* button) {
  moveButton = button;
  isMoveBtnBanner = false;
  OrvoUtilsAds::showLog("Banner按钮被直接移动上去了");
  moveBannerAdButton();
  showBannerAd(location);
}

void OrvoAdManager::moveBannerAdButton() {
  isMoveBtnBanner = false;
  // Without a button nothing moves and bannerHeight keeps its value, though the flag above is
  // already cleared.
  rr::Transform* button = moveButton.get();
  if (!button) return;
  // Outside the editor each further lift adds another 10 to the stored height.
  float lift = PlatUtils::isDebug() ? 170.0f : bannerHeight + 10.0f;
  // Starting from 315 outside debug mode, the button rises by 325 and 325 is stored for the next
  // lift.
  bannerHeight = lift;
  rr::Vector3 position = button->localPosition();
  position.y += lift;
  button->setLocalPosition(position);
}

void OrvoAdManager::adShowListener(int adType, int peloAdStatus, const rr::Json* jsonData) {
  OrvoUtilsAds::showLog(rr::format("AdManager adShowListener #type={} #status={}", adType, peloAdStatus));
  auto type = static_cast<PeloAdType>(adType);
  bool banner = type == PeloAdType::BANNER || type == PeloAdType::NATIVE_BANNER ||
                type == PeloAdType::NATIVE_TEMPLATE_BANNER;
  // Other ad types and any status but a successful show leave the stored height alone.
  if (!banner || static_cast<PeloAdStatus>(peloAdStatus) != PeloAdStatus::SHOW_SUCCESS) return;
  // Reset first, so a notice with a missing or unreadable height does not inherit the previous
  // banner's value or one raised by a lift.
  bannerHeight = kDefaultBannerHeight;
  if (jsonData && jsonData->is_object())
    if (auto height = jsonData->find("height"); height != jsonData->end()) {
      std::string text = rr::jsonValueText(*height);
      if (std::optional<float> parsed = parseFloat(text))
        bannerHeight = *parsed;
      else
        OrvoUtilsAds::showLog(
            rr::format("adShowListener: the banner height \"{}\" is not a number: 315 is used",
                       rr::outsideText(text)),
            OrvoLogType::Error);
    }
  // Comes after the height is settled, because the lift is computed from it.
  if (isMoveBtnBanner) moveBannerAdButton();
}

}  // namespace OrvoAdComponent
