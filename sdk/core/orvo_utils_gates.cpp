// The three one-shot ready gates: server init, quick-game platform configuration, platform log-in.
#include <exception>
#include <utility>

#include "engine/json/json.hpp"
#include "engine/log/format.hpp"
#include "sdk/core/orvo_utils_core.hpp"

namespace OrvoAdComponent {
namespace {

// A failing action is logged; whoever opened the gate (or registered on an open one) goes on.
template <class Action, class... Args>
void runAction(const Action& action, const char* gate, const Args&... args) {
  try {
    action(args...);
  } catch (const std::exception& e) {
    OrvoUtilsCore::showLog(rr::format("{}: a registered action failed: {}", gate, e.what()),
                           OrvoLogType::Error);
  }
}

// Runs the pending actions in registration order and empties the list. The list is taken first, so an
// action that registers another finds the gate open and runs it at once.
template <class Action, class... Args>
void runPending(std::vector<Action>& pending, const char* gate, const Args&... args) {
  std::vector<Action> actions = std::exchange(pending, {});
  for (const Action& action : actions)
    if (action) runAction(action, gate, args...);
}

}  // namespace

void OrvoUtilsCore::registerServerInitEvent(std::function<void()> action) {
  if (!action) return;
  if (openAd && !orvoTool) {
    showLog("组件未完成基础初始化，不执行回调监听");
    return;
  }
  if (!openAd || commonIsInit) {
    runAction(action, "server init");
    return;
  }
  serverInitEvents.push_back(std::move(action));
}

void OrvoUtilsCore::emitServerInit() {
  showLog("组件初始化成功！");
  commonIsInit = true;
  runPending(serverInitEvents, "server init");
}

bool OrvoUtilsCore::checkCommonIsInit() {
  if (!commonIsInit) showLog("组件未初始化成功！");
  return commonIsInit;
}

void OrvoUtilsCore::registerKyxManagerConfigEvent(std::function<void()> action) {
  if (!action) return;
  if (kyxConfigIsInit) {
    runAction(action, "quick-game configuration");
    return;
  }
  KyxConfigEvents.push_back(std::move(action));
}

void OrvoUtilsCore::emitKyxConfigInit() {
  showLog("快游戏平台配置初始化！");
  kyxConfigIsInit = true;
  runPending(KyxConfigEvents, "quick-game configuration");
}

bool OrvoUtilsCore::checkKyxConfigIsInit() {
  if (!kyxConfigIsInit) showLog("快游戏平台配置未获取成功！！");
  return kyxConfigIsInit;
}

void OrvoUtilsCore::registerLoginPlatEvent(std::function<void(const rr::Json&)> action) {
  if (!action) return;
  if (loginPlatIsInit) {
    runAction(action, "platform log-in", loginPlatData ? *loginPlatData : rr::Json());
    return;
  }
  LoginPlatEvents.push_back(std::move(action));
}

void OrvoUtilsCore::emitLoginPlatEvent(const rr::Json& data) {
  showLog("登录官方平台事件触发");
  loginPlatData = std::make_shared<rr::Json>(data);
  loginPlatIsInit = true;
  // The actions get the stored value, which outlives any of them replacing it.
  std::shared_ptr<rr::Json> stored = loginPlatData;
  runPending(LoginPlatEvents, "platform log-in", *stored);
}

bool OrvoUtilsCore::checkLoginPlatIsInit() { return loginPlatIsInit; }

}  // namespace OrvoAdComponent
