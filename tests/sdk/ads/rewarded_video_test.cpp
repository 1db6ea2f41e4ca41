// Rewarded videos: ads off rewards at once, not ready fails at once by language, the pending callback
// and the handling of the host's results.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "sdk/ads/reward_video_outcome.hpp"
#include "tests/sdk/ads/ad_manager_fixture.hpp"

namespace OrvoAdComponent {
namespace {

// Drives the manager from both ends: showReardVideoAd is the game's request, and
// rewardVideoAdCallBack is the host's answer as JSON text. What the player would get is collected
// in outcomes, whose order and length show which action ran and how often.
class RewardedVideoTest : public test::AdManagerTest {
 protected:
  // The actions write "a ok" or "a fail closed early" for a callback named a. They keep the bare
  // name pointer and this, so pass a string literal and let no action run after the fixture is
  // gone.
  std::shared_ptr<RewardVideoCallBack> callback(const char* name) {
    return std::make_shared<RewardVideoCallBack>(
        [this, name] { outcomes.push_back(std::string(name) + " ok"); },
        [this, name](const std::string& message) {
          outcomes.push_back(std::string(name) + " fail " + message);
        });
  }
  std::vector<std::string> outcomes;
};

TEST_F(RewardedVideoTest, AdsOffGrantsTheRewardAtOnce) {
  OrvoAdManager& manager = makeManager();
  // With ads off the reward is granted inside the call, without an answer from a host.
  OrvoUtils::openAd = false;
  manager.showReardVideoAd(callback("a"));
  EXPECT_EQ(outcomes, std::vector<std::string>{"a ok"});
  // A callback without actions and a null callback each take the logged path, hence the count of
  // 2, and neither adds an outcome.
  manager.showReardVideoAd(std::make_shared<RewardVideoCallBack>());
  manager.showReardVideoAd(nullptr);
  EXPECT_EQ(logs.count("[OrvoCommon]:激励视频广告 没有成功回调"), 2u);
}

TEST_F(RewardedVideoTest, NotReadyFailsAtOnceInThePlayersLanguage) {
  // The closed server-init gate makes each request fail inside the call, before anything is left
  // pending. The names zh and en only label the language expected in the message; the override to
  // ja shows that Japanese gets the English text.
  OrvoAdManager& manager = makeManager("{}", false);
  manager.showReardVideoAd(callback("zh"));
  rr::Device::setLanguageOverride("ja");
  manager.showReardVideoAd(callback("en"));
  EXPECT_EQ(outcomes,
            (std::vector<std::string>{"zh fail 激励视频加载失败！", "en fail Reward video failed to load"}));
  EXPECT_FALSE(manager.rewardVideoCallBackObj);
}

TEST_F(RewardedVideoTest, DebugAgentRewardsAtOnce) {
  OrvoAdManager& manager = makeManager();
  // No result is fed in here: the debug agent answers within the request itself.
  manager.showReardVideoAd(callback("a"));
  EXPECT_TRUE(logs.contains("[OrvoCommon]:展示激励视频广告"));
  EXPECT_EQ(outcomes, std::vector<std::string>{"a ok"});
}

// The callback is put into the slot directly, because a request through the debug agent would be
// answered at once. Code 0 runs the failure action with the host's msg and empties the slot, so
// the success that follows finds null and is only logged.
TEST_F(RewardedVideoTest, ResultsReachThePendingCallbackOnce) {
  OrvoAdManager& manager = makeManager();
  manager.rewardVideoCallBackObj = callback("a");
  manager.rewardVideoAdCallBack(R"({"code":0,"msg":"closed early"})");
  EXPECT_TRUE(logs.contains("[OrvoCommon]:rewardVideoAdCallBack #code=0 #msg=closed early"));
  EXPECT_TRUE(logs.contains("[OrvoCommon]:执行激励视频广告失败回调：closed early"));
  EXPECT_FALSE(manager.rewardVideoCallBackObj);
  manager.rewardVideoAdCallBack(R"({"code":1,"msg":"ok"})");
  EXPECT_TRUE(logs.contains("[OrvoCommon]:激励视频广告 回调函数为null"));
  EXPECT_EQ(outcomes, std::vector<std::string>{"a fail closed early"});
}

TEST_F(RewardedVideoTest, CodeIsReadFromItsText) {
  OrvoAdManager& manager = makeManager();
  manager.rewardVideoCallBackObj = callback("a");
  // The code is the string "1" here, not a number, and must still count as success.
  manager.rewardVideoAdCallBack(R"({"code":"1","msg":"ok"})");
  EXPECT_TRUE(logs.contains("[OrvoCommon]:执行激励视频广告成功回调！"));
  EXPECT_EQ(outcomes, std::vector<std::string>{"a ok"});
}

TEST_F(RewardedVideoTest, NullCallbackKeepsThePendingOne) {
  OrvoAdManager& manager = makeManager();
  // The platform is switched before init(). With the debug agent the first request would be
  // rewarded at once, and no pending callback would remain for the null request to displace.
  useAndroid();  // an agent whose result comes later
  manager.init();
  manager.showReardVideoAd(callback("first"));
  manager.showReardVideoAd(nullptr);
  manager.rewardVideoAdCallBack(R"({"code":1,"msg":""})");
  EXPECT_EQ(outcomes, std::vector<std::string>{"first ok"});
}

// An absent action is logged rather than called, since calling an empty std::function throws
// std::bad_function_call. The slot is emptied all the same. Code 2 takes the failure path just as
// code 0 does.
TEST_F(RewardedVideoTest, MissingActionsAreLogged) {
  OrvoAdManager& manager = makeManager();
  manager.rewardVideoCallBackObj = std::make_shared<RewardVideoCallBack>();
  manager.rewardVideoAdCallBack(R"({"code":1,"msg":""})");
  EXPECT_TRUE(logs.contains("[OrvoCommon]:激励视频广告 没有成功回调"));
  manager.rewardVideoCallBackObj = std::make_shared<RewardVideoCallBack>();
  manager.rewardVideoAdCallBack(R"({"code":2,"msg":"x"})");
  EXPECT_TRUE(logs.contains("[OrvoCommon]:激励视频广告 没有失败回调"));
  EXPECT_FALSE(manager.rewardVideoCallBackObj);
}

// A result that cannot be read still has to end the request, or the player would wait for nothing.
// The four texts are a code that is no integer, broken JSON, an array instead of an object, and an
// object without a code.
TEST_F(RewardedVideoTest, BadResultsFailThePendingCallback) {
  OrvoAdManager& manager = makeManager();
  for (const char* bad :
       {R"({"code":"abc","msg":"m"})", "{broken", R"(["code",1])", R"({"msg":"no code"})"}) {
    outcomes.clear();
    manager.rewardVideoCallBackObj = callback("a");
    manager.rewardVideoAdCallBack(bad);
    ASSERT_EQ(outcomes.size(), 1u) << bad;
    // rfind with position 0 matches only at the start, so this is a prefix test; the rest of the
    // message differs from case to case.
    EXPECT_EQ(outcomes[0].rfind("a fail", 0), 0u) << bad;
    EXPECT_FALSE(manager.rewardVideoCallBackObj) << bad;
  }
  // The logs are not cleared between rounds, so lines from the whole loop can be checked here.
  EXPECT_TRUE(logs.contains("\"code\" is not an integer"));
  EXPECT_TRUE(logs.contains("the result is not a JSON object"));
}

// The success action requests the next video while the first result is still being handled. The
// slot must therefore be emptied before the action runs; clearing it afterwards would drop the
// second callback, and the second result would pay nothing.
TEST_F(RewardedVideoTest, SuccessActionAskingForTheNextVideoKeepsItsCallback) {
  OrvoAdManager& manager = makeManager();
  useAndroid();
  manager.init();
  auto second = callback("second");
  manager.rewardVideoCallBackObj =
      std::make_shared<RewardVideoCallBack>([&] { manager.showReardVideoAd(second); }, nullptr);
  manager.rewardVideoAdCallBack(R"({"code":1,"msg":""})");
  EXPECT_TRUE(manager.rewardVideoCallBackObj);  // second's, behind its once-only guard
  manager.rewardVideoAdCallBack(R"({"code":1,"msg":""})");
  EXPECT_EQ(outcomes, std::vector<std::string>{"second ok"});
}

// The debug agent's immediate reward must also empty the slot. Otherwise this later success would
// pay a second time.
TEST_F(RewardedVideoTest, DebugAgentsRewardIsNotPaidAgainByALaterResult) {
  OrvoAdManager& manager = makeManager();
  manager.showReardVideoAd(callback("a"));
  EXPECT_FALSE(manager.rewardVideoCallBackObj);
  manager.rewardVideoAdCallBack(R"({"code":1,"msg":""})");
  EXPECT_TRUE(logs.contains("[OrvoCommon]:激励视频广告 回调函数为null"));
  EXPECT_EQ(outcomes, std::vector<std::string>{"a ok"});
}

// There is one slot, so a new request fails the waiting one at once instead of dropping it
// silently. Unlike a null request, this one has a callback to put in its place. Two successes
// follow, but only the first finds a callback, so second is paid once.
TEST_F(RewardedVideoTest, ASecondRequestWhileOneWaitsFailsTheWaitingOne) {
  OrvoAdManager& manager = makeManager();
  useAndroid();
  manager.init();
  manager.showReardVideoAd(callback("first"));
  manager.showReardVideoAd(callback("second"));
  EXPECT_EQ(outcomes, std::vector<std::string>{"first fail 激励视频加载失败！"});
  manager.rewardVideoAdCallBack(R"({"code":1,"msg":""})");
  manager.rewardVideoAdCallBack(R"({"code":1,"msg":""})");
  EXPECT_EQ(outcomes, (std::vector<std::string>{"first fail 激励视频加载失败！", "second ok"}));
}

TEST_F(RewardedVideoTest, AnOutcomeThatArrivesTwiceRunsOnce) {
  OrvoAdManager& manager = makeManager();
  useAndroid();
  manager.init();
  manager.showReardVideoAd(callback("a"));
  // A request stores its callback behind a guard that lets one outcome through. Holding that
  // guarded object bypasses the emptied slot, so the two late calls reach the guard itself, and
  // each adds one log line.
  std::shared_ptr<RewardVideoCallBack> held = manager.rewardVideoCallBackObj;  // as an agent keeps it
  manager.rewardVideoAdCallBack(R"({"code":1,"msg":""})");
  held->onFail("late");
  held->onSuccess();
  EXPECT_EQ(outcomes, std::vector<std::string>{"a ok"});
  EXPECT_EQ(logs.count("a rewarded video answered twice"), 2u);
}

// A host that never answers fails the request after the watchdog's time; its late answer pays nothing.
TEST_F(RewardedVideoTest, AVideoTheHostNeverAnswersFailsAfterTheWatchdogsTime) {
  OrvoAdManager& manager = makeManager();
  useAndroid();
  manager.init();
  manager.showReardVideoAd(callback("a"));
  // The limit is 120 s, as the log line below says: at 119 s nothing has happened, and 2 s later,
  // at 121 s, the request has failed.
  gameSeconds(kRewardAnswerSeconds - 1);
  EXPECT_TRUE(outcomes.empty()) << "a long video is still waited for";
  gameSeconds(2);
  EXPECT_EQ(outcomes, std::vector<std::string>{"a fail 激励视频加载失败！"});
  EXPECT_TRUE(logs.contains("a rewarded video had no answer from the host in 120 s: it fails"));
  // The failure emptied the slot, so this late success changes nothing.
  manager.rewardVideoAdCallBack(R"({"code":1,"msg":""})");
  EXPECT_EQ(outcomes, std::vector<std::string>{"a fail 激励视频加载失败！"});

  // An answered request leaves the watchdog nothing to do.
  outcomes.clear();
  manager.showReardVideoAd(callback("b"));
  manager.rewardVideoAdCallBack(R"({"code":1,"msg":""})");
  // The run goes past b's own limit, so a watchdog that ignored the answer would add a failure
  // here.
  gameSeconds(kRewardAnswerSeconds + 1);
  EXPECT_EQ(outcomes, std::vector<std::string>{"b ok"});
}

// Android paths that cannot show a video end in the failure action, with their log line, at once.
TEST_F(RewardedVideoTest, AndroidVideoThatCannotBeShownFails) {
  struct Case {
    const char* name;
    bool registerClass;
    bool showVideoThrows;
  };
  for (const Case& c : {Case{"no Java class", false, false}, Case{"showVideo fails", true, true}}) {
    outcomes.clear();
    logs.clear();
    // Removes any class left by the previous round, so that the first case truly has none to call.
    rr::JavaBridge::unregisterClass(OrvoAdComponent::HostSimulator::kClassName);
    // The platform is set before makeManager, which here has to come up with the Android agent
    // without a call to init().
    rr::Device::setPlatform(rr::PlatformKind::Android);
    if (c.registerClass) {
      auto host = std::make_shared<rr::JavaClassHost>(OrvoAdComponent::HostSimulator::kClassName);
      if (c.showVideoThrows)
        host->defineVoid("showVideo", {{}}, [](const rr::JavaArgs&) { throw std::runtime_error("no fill"); });
      rr::JavaBridge::registerClass(host);
    }
    OrvoAdManager& manager = makeManager();
    manager.showReardVideoAd(callback("a"));
    EXPECT_EQ(outcomes, std::vector<std::string>{"a fail 激励视频加载失败！"}) << c.name;
    // Both causes, a missing class and a throwing method, end in the same log line and the same
    // player message.
    EXPECT_TRUE(logs.contains("showVideo could not be called")) << c.name;
    EXPECT_TRUE(logs.contains("[OrvoCommon]:执行激励视频广告失败回调：激励视频加载失败！")) << c.name;
    EXPECT_FALSE(manager.rewardVideoCallBackObj) << c.name;
  }
}

}  // namespace
}  // namespace OrvoAdComponent
