// The ads the SDK shows of its own accord: when the server configuration arrives, at and just before the
// end of a level, and with the skin trial.
#include <exception>
#include <vector>

#include "engine/json/json.hpp"
#include "engine/log/format.hpp"
#include "engine/log/log.hpp"
#include "engine/log/outside_text.hpp"
#include "sdk/ads/orvo_ad_location.hpp"
#include "sdk/ads/orvo_ad_manager.hpp"
#include "sdk/core/ad_decision_trail.hpp"
#include "sdk/core/orvo_text.hpp"
#include "sdk/core/orvo_timer.hpp"
#include "sdk/orvo_utils.hpp"
#include "sdk/services/orvo_game_analytics.hpp"

namespace OrvoAdComponent {
namespace {

// Location passed with the interstitials that startServerControlledAds shows, both the one on
// entering the game and the ones from its timer.
constexpr int kTimedLocation = 99999;
constexpr int kSkinTrialLocation = 0;

// Whole seconds, the same unit in which ruleState starts the clocks, so the two can be compared
// directly.
std::int64_t nowSeconds() { return OrvoUtils::ConvertDateTimeToLong() / 1000; }

// The rule states start their clocks at the SDK's launch (or now, before any launch).
AdIntervalState& ruleState(AdIntervalState& state, std::initializer_list<std::string_view> tags) {
  // The state is filled on first use and left alone afterwards, so later calls keep the clocks
  // already running. A launch time of 0 means the SDK has not started, and the current time stands
  // in for it.
  if (state.empty()) {
    std::int64_t start =
        OrvoUtils::luanch_time > 0 ? OrvoUtils::luanch_time : OrvoUtils::ConvertDateTimeToLong();
    // The launch time is in milliseconds and the clocks are in seconds: 1700000000000 becomes
    // 1700000000.
    state = AdIntervalState::create(tags, start / 1000);
  }
  return state;
}

// The tags must stay the same as those in the rule table of GetGameOverAdType, which checks its
// rules against this state.
AdIntervalState& gameOverState() {
  return ruleState(OrvoGameAnalytics::gameOverAd, {"moreGame", "box", "video", "insert"});
}

AdIntervalState& beforeGameOverState() { return ruleState(OrvoUtils::beforeGameOverAd, {"moreGame", "box"}); }

// Calling an empty std::function throws, so callbacks that a caller may leave out go through here.
void run(const std::function<void()>& action) {
  if (action) action();
}

// The placement's choice at a level's end (or before it) in the trail, with the rules it checked.
void recordChoice(const char* kind, const char* choice, int level, const char* words) {
  // Wrapping choice in a string_view compares the text; comparing the bare pointers would not.
  AdDecisionTrail::record(kind, -1, choice, std::string_view(choice) == "none" ? "no_rule" : "rule", words,
                          {{"level", level}});
}

// For the cases that end before a choice is reached: ads off, a switch off, or an unreadable
// configuration.
void recordHeldBack(const char* kind, const char* reason, std::string words, const rr::Json& data) {
  AdDecisionTrail::record(kind, -1, "refused", reason, std::move(words), data);
}

}  // namespace

// One try block covers all four settings, read in order. A malformed value stops the ones after it
// but leaves earlier effects in place: if video_interval_time is bad, the interstitial timer is
// already running.
void OrvoUtils::startServerControlledAds() {
  try {
    if (getConfigBooleanValue("enter_game_interstitial", false)) {
      showLog("服务器控制进游戏弹插屏");
      if (adManager) adManager->showIntersititialAd(kTimedLocation);
    }
    // An absent key gives 0, which starts no timer.
    if (float every = getConfigFloatValue("interstitial_interval_time", 0); every > 0) {
      OrvoTimer::SetInterval(
          every,
          [] {
            showLog("服务器控制自动弹插屏");
            // The manager is looked up each time the timer fires, so the timer holds no pointer of
            // its own.
            if (adManager) adManager->showIntersititialAd(kTimedLocation);
          },
          -1);
    }
    if (getConfigBooleanValue("enter_game_video", false)) {
      showLog("服务器控制进游戏弹视频");
      if (adManager) adManager->showReardVideoAd(nullptr);
    }
    if (float every = getConfigFloatValue("video_interval_time", 0); every > 0) {
      OrvoTimer::SetInterval(
          every,
          [] {
            showLog("服务器控制自动弹视频");
            if (adManager) adManager->showReardVideoAd(nullptr);
          },
          -1);
    }
  } catch (const std::exception& e) {
    showLog(std::string("服务器自动控制自动弹广告 error: ") + e.what(), OrvoLogType::Error);
  }
}

// Returns the kind that showGameOverAd switches on: 0 none, 1 interstitial, 2 video, 3 chest, 4
// more games. The level status plays no part in the choice.
int OrvoGameAnalytics::GetGameOverAdType(const std::string& levelStatus, int level) {
  (void)levelStatus;
  static const std::vector<float> kInsertEverySecond{0.0f};
  struct Rule {
    const char* tag;
    const char* timeKey;
    const char* levelKey;
    const char* logName;
    const std::vector<float>* defaultTime;
    int kind;
  };
  // Table order is priority: the first due rule wins and the rules below it are not checked in
  // that call. If both box and insert are due, the result is 3. Only insert has a default time
  // interval; the other rules pass null.
  static const Rule kRules[] = {
      {"moreGame", "auto_moreGame_interval", "auto_moreGame_level_interval", "游戏推荐", nullptr, 4},
      {"box", "auto_box_interval", "auto_box_level_interval", "宝箱", nullptr, 3},
      {"video", "auto_video_interval", "auto_video_level_interval", "视频", nullptr, 2},
      {"insert", "auto_insert_interval", "auto_insert_level_interval", "插屏", &kInsertEverySecond, 1},
  };
  AdIntervalState& state = gameOverState();
  std::int64_t now = nowSeconds();
  for (const Rule& rule : kRules)
    if (OrvoUtils::CheckAdInterval(state, rule.tag, rule.timeKey, rule.levelKey, now, level, rule.logName,
                                   rule.defaultTime, nullptr))
      return rule.kind;
  return 0;
}

// Everything read from the configuration is read inside the try block, before the choice is
// recorded, so a bad value ends in a config_error entry and never in a half-finished display.
void OrvoGameAnalytics::showGameOverAd(const std::string& levelStatus, int level) {
  int kind = 0;
  bool videoIsReward = true;
  // A malformed switch must not cost the caller the rest of its level end: it counts as no ad.
  try {
    if (!OrvoUtils::openAd) {
      OrvoUtils::showLog("不显示结算广告！");
      return recordHeldBack("game_over", "ads_off", "ads are off (openAd is false)", {{"openAd", false}});
    }
    if (!OrvoUtils::getConfigBooleanValue("isGameOverAd", true)) {
      OrvoUtils::showLog("不显示结算广告！");
      return recordHeldBack("game_over", "config_switch", "the configuration's isGameOverAd is off",
                            {{"isGameOverAd", false}});
    }
    kind = GetGameOverAdType(levelStatus, level);
    // The video type matters only for kind 2. An absent key means a rewarded video; any text other
    // than "reward_video" selects the interstitial video.
    if (kind == 2)
      videoIsReward = OrvoUtils::getConfigStrValue("auto_video_type", "reward_video") == "reward_video";
  } catch (const std::exception& e) {
    OrvoUtils::showLog(
        rr::format("showGameOverAd: the configuration cannot be read, no ad is shown: {}", e.what()),
        OrvoLogType::Error);
    return recordHeldBack("game_over", "config_error", "the configuration cannot be read",
                          {{"error", rr::outsideText(e.what())}});
  }
  OrvoAdManager* ads = OrvoUtils::adManager.get();
  static const char* const kChoices[] = {"none", "interstitial", "video", "box", "more_game"};
  // kChoices is indexed by kind, so its order must follow the numbers returned by
  // GetGameOverAdType: 4 gives "more_game".
  const char* choice = kind >= 1 && kind <= 4 ? kChoices[kind] : "none";
  if (kind == 2 && !videoIsReward) choice = "interstitial_video";
  recordChoice(
      "game_over", choice, level,
      kind == 0 ? "no interval rule is due at this level end" : "an interval rule is due at this level end");
  switch (kind) {
    case 1:
      OrvoUtils::showLog("结算显示插屏广告！");
      if (ads) ads->showIntersititialAd(OrvoAdLocation::Over);
      break;
    case 2:
      if (videoIsReward) {
        OrvoUtils::showLog("结算显示激励视频广告！");
        if (ads) ads->showReardVideoAd(nullptr);
      } else {
        OrvoUtils::showLog("结算显示插屏视频广告！");
        if (ads) ads->showIntersitialVideoAd();
      }
      break;
    case 3:
      OrvoUtils::showLog("结算显示误触宝箱弹窗！");
      OrvoUtils::showBoxPage(nullptr, nullptr);
      break;
    case 4:
      OrvoUtils::showLog("结算显示更多游戏弹窗！");
      OrvoUtils::showMoreGamePage(nullptr, nullptr);
      break;
    default:
      OrvoUtils::showLog("结算无广告！");
  }
}

// These numbers differ from those of GetGameOverAdType: here more games is 2 and the chest is 1.
// More games is still checked first and wins when both are due.
int OrvoUtils::GetBeforeGameOverAdType(int level) {
  AdIntervalState& state = beforeGameOverState();
  std::int64_t now = nowSeconds();
  if (CheckAdInterval(state, "moreGame", "beforeOver_moreGame_interval", "beforeOver_moreGame_level_interval",
                      now, level, "结算前游戏推荐", nullptr, nullptr))
    return 2;
  if (CheckAdInterval(state, "box", "beforeOver_box_interval", "beforeOver_box_level_interval", now, level,
                      "结算前宝箱", nullptr, nullptr))
    return 1;
  return 0;
}

// Exactly one path takes closeCallFunc: it is run here when no pop-up is chosen, otherwise it is
// moved into the page call together with rewardCallFunc.
void OrvoUtils::ShowBeforeGameOverAd(std::function<void()> closeCallFunc,
                                     std::function<void()> rewardCallFunc, int level) {
  int kind = 0;
  bool allowed = false;
  // The game continues to its result screen from closeCallFunc: it must run whatever the configuration holds.
  try {
    // With openAd false the configuration is not read at all.
    allowed = openAd && getConfigBooleanValue("isBeforeGameOverAd", true);
    if (!openAd)
      recordHeldBack("before_game_over", "ads_off", "ads are off (openAd is false)", {{"openAd", false}});
    else if (!allowed)
      recordHeldBack("before_game_over", "config_switch", "the configuration's isBeforeGameOverAd is off",
                     {{"isBeforeGameOverAd", false}});
    if (allowed) kind = GetBeforeGameOverAdType(level);
  } catch (const std::exception& e) {
    showLog(rr::format("ShowBeforeGameOverAd: the configuration cannot be read, no pop-up is shown: {}",
                       e.what()),
            OrvoLogType::Error);
    recordHeldBack("before_game_over", "config_error", "the configuration cannot be read",
                   {{"error", rr::outsideText(e.what())}});
    // allowed may already be true when GetBeforeGameOverAdType throws, so it is reset to send
    // control to the branch that runs closeCallFunc.
    allowed = false;
  }
  // Refusals were recorded above, so only a real choice, including "none", is recorded here.
  if (allowed) {
    static const char* const kChoices[] = {"none", "box", "more_game"};
    recordChoice("before_game_over", kChoices[kind >= 0 && kind <= 2 ? kind : 0], level,
                 kind == 0 ? "no interval rule is due before this level end"
                           : "an interval rule is due before this level end");
  }
  if (!allowed) {
    showLog("不显示结算前广告！");
    run(closeCallFunc);
    return;
  }
  switch (kind) {
    case 1:
      showLog("结算前显示误触宝箱弹窗！");
      showBoxPage(std::move(closeCallFunc), std::move(rewardCallFunc));
      break;
    case 2:
      showLog("结算前显示更多游戏弹窗！");
      showMoreGamePage(std::move(closeCallFunc), std::move(rewardCallFunc));
      break;
    default:
      showLog("结算前无广告！");
      run(closeCallFunc);
  }
}

// With try_skin_level_count 3 and try_skin_show_ad_interval 2, level 4 gives false, level 9 gives
// true without an ad, and level 6 gives true and also requests an interstitial.
bool OrvoUtils::isShowTrySkin(int curLevel) {
  int levelCount = 5;
  if (checkConfigHashKey("try_skin_level_count")) {
    levelCount = getConfigIntValue("try_skin_level_count", 5);
    // Zero or less turns the trial off, and also keeps the remainder below from dividing by zero.
    if (levelCount <= 0) return false;
  }
  // Level 0 passes for every count, since its remainder is 0.
  if (curLevel % levelCount != 0) return false;
  if (!checkConfigHashKey("try_skin_show_ad_interval")) return true;
  int every = getConfigIntValue("try_skin_show_ad_interval", 0);
  // The interval decides only about the ad; the trial is offered either way.
  if (every > 0 && curLevel % every == 0) {
    showLog(rr::format("服务器配置间隔{}关试用皮肤展示插屏！", every));
    if (adManager) adManager->showIntersititialAd(kSkinTrialLocation);
  }
  return true;
}

void OrvoUtils::showLoadPageWechatInterstitialAd(std::string_view id,
                                                 const std::function<void()>& closeAdOrLoadFailAction) {
  // No platform of this build has the loading-page interstitial.
  rr::log::info(rr::format("showLoadPageWechatInterstitialAd: {}", id));
  // The action runs before this call returns, so the caller continues as after a closed or failed
  // ad.
  run(closeAdOrLoadFailAction);
}

}  // namespace OrvoAdComponent
