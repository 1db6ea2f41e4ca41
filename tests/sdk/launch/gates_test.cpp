// The three one-shot ready gates: order, immediate runs on an open gate, the server-init rules before
// launch and with ads off, repeated emits, failing actions.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "sdk/services/orvo_tool_debug.hpp"
#include "tests/sdk/support/sdk_fixture.hpp"

namespace OrvoAdComponent {
namespace {

// The tests here set up a gate's preconditions by hand instead of launching the SDK, which lets
// them register actions while the gate is still closed.
class GatesTest : public test::SdkTest {
 protected:
  // A tool exists, as after the launch, without the log-in that would open the gate.
  void giveTool() { OrvoUtils::orvoTool = std::make_shared<OrvoToolDebug>(); }
  // Actions append their label here, so one comparison shows the sequence as well as any missing
  // or repeated run.
  std::vector<std::string> order;
};

TEST_F(GatesTest, ServerInitRunsQueuedActionsInOrderThenNewOnesAtOnce) {
  giveTool();
  OrvoUtils::registerServerInitEvent([&] { order.push_back("a"); });
  OrvoUtils::registerServerInitEvent([&] { order.push_back("b"); });
  // On a closed gate the check also writes a log line, which the next expectation looks for.
  EXPECT_FALSE(OrvoUtils::checkCommonIsInit());
  EXPECT_TRUE(logs.contains("[OrvoCommon]:组件未初始化成功！"));
  EXPECT_TRUE(order.empty());
  OrvoUtils::emitServerInit();
  EXPECT_TRUE(logs.contains("[OrvoCommon]:组件初始化成功！"));
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
  // The gate is open now, so the action runs inside this call and needs no further emit.
  OrvoUtils::registerServerInitEvent([&] { order.push_back("c"); });
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
  OrvoUtils::emitServerInit();  // nothing was queued since
  // Had "a" and "b" stayed queued after their run, the second emit would have brought the count to
  // 5.
  EXPECT_EQ(order.size(), 3u);
  // The closed-gate line from the first check is still in the log and would make the last
  // expectation fail.
  logs.clear();
  EXPECT_TRUE(OrvoUtils::checkCommonIsInit());
  EXPECT_FALSE(logs.contains("组件未初始化成功！"));
}

TEST_F(GatesTest, ServerInitBeforeLaunchDropsTheAction) {
  int ran = 0;
  OrvoUtils::registerServerInitEvent([&] { ++ran; });
  EXPECT_TRUE(logs.contains("[OrvoCommon]:组件未完成基础初始化，不执行回调监听"));
  giveTool();
  // Neither the tool nor the emit brings the action back: it was discarded at registration, not
  // queued.
  OrvoUtils::emitServerInit();
  EXPECT_EQ(ran, 0);
}

TEST_F(GatesTest, ServerInitWithAdsOffRunsAtOnceEvenWithoutTool) {
  // With ads off the missing tool does not matter, whereas in the test above it causes the action
  // to be dropped.
  OrvoUtils::openAd = false;
  int ran = 0;
  OrvoUtils::registerServerInitEvent([&] { ++ran; });
  EXPECT_EQ(ran, 1);
}

TEST_F(GatesTest, ActionRegisteringAnotherDuringEmitRunsItAtOnce) {
  giveTool();
  OrvoUtils::registerServerInitEvent([&] {
    order.push_back("outer");
    // The gate already counts as open while the queue is being run. The inner action therefore
    // runs within "outer", ahead of "second", instead of joining the end of the queue.
    OrvoUtils::registerServerInitEvent([&] { order.push_back("inner"); });
  });
  OrvoUtils::registerServerInitEvent([&] { order.push_back("second"); });
  OrvoUtils::emitServerInit();
  EXPECT_EQ(order, (std::vector<std::string>{"outer", "inner", "second"}));
}

TEST_F(GatesTest, FailingActionIsLoggedAndTheOthersRun) {
  giveTool();
  // The exception is caught per action, so it neither leaves emitServerInit nor stops the next
  // one; its text ends up in the log.
  OrvoUtils::registerServerInitEvent([] { throw std::runtime_error("bad action"); });
  OrvoUtils::registerServerInitEvent([&] { order.push_back("after"); });
  OrvoUtils::emitServerInit();
  EXPECT_EQ(order, (std::vector<std::string>{"after"}));
  EXPECT_TRUE(logs.contains("bad action"));
}

TEST_F(GatesTest, QuickGameConfigGate) {
  // Unlike the server-init gate, this one queues actions without a tool, so giveTool is not
  // called.
  OrvoUtils::registerKyxManagerConfigEvent([&] { order.push_back("kyx"); });
  EXPECT_FALSE(OrvoUtils::checkKyxConfigIsInit());
  EXPECT_TRUE(logs.contains("[OrvoCommon]:快游戏平台配置未获取成功！！"));
  OrvoUtils::emitKyxConfigInit();
  EXPECT_TRUE(logs.contains("[OrvoCommon]:快游戏平台配置初始化！"));
  OrvoUtils::registerKyxManagerConfigEvent([&] { order.push_back("late"); });
  EXPECT_EQ(order, (std::vector<std::string>{"kyx", "late"}));
  EXPECT_TRUE(OrvoUtils::checkKyxConfigIsInit());
}

TEST_F(GatesTest, LoginGatePassesTheStoredData) {
  std::vector<std::string> seen;
  OrvoUtils::registerLoginPlatEvent([&](const rr::Json& data) { seen.push_back(data.dump()); });
  EXPECT_FALSE(OrvoUtils::checkLoginPlatIsInit());
  logs.clear();
  EXPECT_FALSE(OrvoUtils::checkLoginPlatIsInit());
  EXPECT_TRUE(logs.lines().empty());  // this test logs nothing
  // The emit keeps its data, so the action registered afterwards receives the same object. A
  // failed log-in opens the gate too: isLogin is false here, yet the check at the end returns
  // true.
  OrvoUtils::emitLoginPlatEvent(rr::Json{{"isLogin", false}, {"errMsg", "组件未调用登录"}});
  EXPECT_TRUE(logs.contains("[OrvoCommon]:登录官方平台事件触发"));
  OrvoUtils::registerLoginPlatEvent([&](const rr::Json& data) { seen.push_back(data.dump()); });
  // Members are dumped in the order they were given, isLogin before errMsg, and the Chinese text
  // is not escaped.
  const std::string expected = R"({"isLogin":false,"errMsg":"组件未调用登录"})";
  EXPECT_EQ(seen, (std::vector<std::string>{expected, expected}));
  EXPECT_TRUE(OrvoUtils::checkLoginPlatIsInit());
}

}  // namespace
}  // namespace OrvoAdComponent
