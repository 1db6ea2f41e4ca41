// The rewarded-video outcome rules every path shares: the caller's two actions run at most once between
// them, and a failure is logged the same way wherever it comes from.
#pragma once
#include <memory>
#include <string>

#include "sdk/ads/reward_video_call_back.hpp"

namespace OrvoAdComponent {

// The caller's callback behind a guard: the first outcome to arrive runs, any later one is logged and
// dropped. Actions the caller left null stay null. `settled` turns true when an outcome arrived.
std::shared_ptr<RewardVideoCallBack> settleOnce(const std::shared_ptr<RewardVideoCallBack>& callBack,
                                                const std::shared_ptr<bool>& settled);

// Logs "执行激励视频广告失败回调：" and runs onFail, or logs "激励视频广告 没有失败回调" without one.
void runRewardVideoFail(const RewardVideoCallBack& callBack, const std::string& msg);

// A host that never answers a video it was asked to show would leave its caller waiting for ever: after
// this many seconds of game time without an outcome, the request fails.
inline constexpr float kRewardAnswerSeconds = 120;

// Fails the request (logged, `rewardVideoLoadFailedText()`) unless an outcome arrives within
// kRewardAnswerSeconds; nothing happens once the callback is gone.
void failUnlessAnswered(const std::shared_ptr<RewardVideoCallBack>& callBack,
                        const std::shared_ptr<bool>& settled);

// "激励视频加载失败！" for Chinese players, "Reward video failed to load" otherwise.
std::string rewardVideoLoadFailedText();

}  // namespace OrvoAdComponent
