// One outcome per rewarded request, and the shared failure path.
#include "sdk/ads/reward_video_outcome.hpp"

#include <utility>

#include "engine/json/json.hpp"
#include "engine/log/format.hpp"
#include "engine/log/outside_text.hpp"
#include "sdk/ads/orvo_utils_ads.hpp"
#include "sdk/core/ad_decision_trail.hpp"
#include "sdk/core/orvo_timer.hpp"

namespace OrvoAdComponent {
namespace {

// True for the first outcome only.
bool firstOutcome(bool& settled) {
  // exchange sets the flag and hands back its old value in one step: the first outcome reads false
  // and runs, the next reads true and is dropped. The flag is set before the caller's action runs,
  // so an action that itself brings about another outcome cannot run a second one.
  if (std::exchange(settled, true)) {
    OrvoUtilsAds::showLog("a rewarded video answered twice: the later outcome is ignored", OrvoLogType::Warn);
    return false;
  }
  return true;
}

}  // namespace

std::shared_ptr<RewardVideoCallBack> settleOnce(const std::shared_ptr<RewardVideoCallBack>& callBack,
                                                const std::shared_ptr<bool>& settled) {
  auto once = std::make_shared<RewardVideoCallBack>();
  // Both wrappers share one flag, so a success also blocks a later failure. A missing action gets
  // no wrapper: calling an empty std::function throws, and runRewardVideoFail relies on onFail
  // being unset.
  if (callBack->onSuccess)
    once->onSuccess = [callBack, settled] {
      if (firstOutcome(*settled)) callBack->onSuccess();
    };
  if (callBack->onFail)
    once->onFail = [callBack, settled](const std::string& message) {
      if (firstOutcome(*settled)) callBack->onFail(message);
    };
  return once;
}

void runRewardVideoFail(const RewardVideoCallBack& callBack, const std::string& msg) {
  if (callBack.onFail) {
    OrvoUtilsAds::showLog("执行激励视频广告失败回调：" + rr::outsideText(msg));
    callBack.onFail(msg);
  } else {
    OrvoUtilsAds::showLog("激励视频广告 没有失败回调");
  }
}

void failUnlessAnswered(const std::shared_ptr<RewardVideoCallBack>& callBack,
                        const std::shared_ptr<bool>& settled) {
  // The timer must not keep the callback alive: once its last owner lets go, lock() gives null and
  // the timeout does nothing.
  std::weak_ptr<RewardVideoCallBack> waiting = callBack;
  OrvoTimer::SetTimeout(kRewardAnswerSeconds, [waiting, settled] {
    std::shared_ptr<RewardVideoCallBack> callBack = waiting.lock();
    if (!callBack || *settled) return;
    OrvoUtilsAds::showLog(
        rr::format("a rewarded video had no answer from the host in {} s: it fails", kRewardAnswerSeconds),
        OrvoLogType::Warn);
    AdDecisionTrail::record("rewarded", -1, "failed", "no_answer",
                            rr::format("the host did not answer in {} s", kRewardAnswerSeconds),
                            {{"seconds", kRewardAnswerSeconds}});
    // When settleOnce wrapped this onFail on the same flag, the failure settles the request, so a
    // host answer after the 120 seconds is logged and dropped.
    runRewardVideoFail(*callBack, rewardVideoLoadFailedText());
  });
}

std::string rewardVideoLoadFailedText() {
  return OrvoUtilsAds::curLanguage() == "zh" ? "激励视频加载失败！" : "Reward video failed to load";
}

}  // namespace OrvoAdComponent
