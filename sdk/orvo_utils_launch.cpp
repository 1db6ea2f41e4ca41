// SDK start-up: screen ratios, the SDK object, configuration per platform, ad manager and tool, the canvas.
#include <exception>

#include "engine/assets/resources.hpp"
#include "engine/assets/template.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/layer_mask.hpp"
#include "engine/input/input.hpp"
#include "engine/json/json.hpp"
#include "engine/json/json_text.hpp"
#include "engine/log/format.hpp"
#include "engine/log/log.hpp"
#include "engine/log/outside_text.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "sdk/ads/orvo_ad_agent_native_android.hpp"
#include "sdk/ads/orvo_ad_manager.hpp"
#include "sdk/core/ad_decision_trail.hpp"
#include "sdk/core/android_java_class_helper.hpp"
#include "sdk/core/host_simulator.hpp"
#include "sdk/core/orvo_clock.hpp"
#include "sdk/core/orvo_common_config.hpp"
#include "sdk/core/orvo_settings.hpp"
#include "sdk/core/orvo_text.hpp"
#include "sdk/core/orvo_timer.hpp"
#include "sdk/core/plat_utils.hpp"
#include "sdk/orvo_utils.hpp"
#include "sdk/panels/orvo_daily_reward.hpp"
#include "sdk/services/orvo_game_analytics.hpp"
#include "sdk/services/orvo_tool_debug.hpp"
#include "sdk/services/orvo_tool_native_android.hpp"

namespace OrvoAdComponent {
namespace {

// Sets the three ratios from the screen and the design size. The resolution rate follows the
// shorter side: with a design of 1080x1920, a 720x1280 screen gives 720/1080, about 0.67. A
// 2400x1080 screen first turns the design to 1920x1080 and then gives resolution rate 1, height
// rate 1 and width rate 1.25. A square screen takes the landscape branch.
void computeScreenRatios() {
  const int width = rr::Screen::width(), height = rr::Screen::height();
  if (width < height) {
    OrvoUtils::screenResolutionRate = static_cast<float>(width) / static_cast<float>(OrvoUtils::designWidth);
  } else {
    // A landscape screen takes the design resolution in landscape too.
    if (OrvoUtils::designWidth == 1080 && OrvoUtils::designHeight == 1920) {
      // The exact comparison above makes the swap safe to repeat: a second launch finds 1920x1080
      // and leaves it. A design size other than 1080x1920 is kept as configured.
      OrvoUtils::designWidth = 1920;
      OrvoUtils::designHeight = 1080;
    }
    OrvoUtils::screenResolutionRate =
        static_cast<float>(height) / static_cast<float>(OrvoUtils::designHeight);
  }
  // These two rates use the design size after a possible swap, so they must be computed below the
  // branch.
  OrvoUtils::screenHeightRate = static_cast<float>(height) / static_cast<float>(OrvoUtils::designHeight);
  OrvoUtils::screenWidthRate = static_cast<float>(width) / static_cast<float>(OrvoUtils::designWidth);
  OrvoUtils::showLog(rr::format("设计分辨率：{}x{}", OrvoUtils::designWidth, OrvoUtils::designHeight));
  OrvoUtils::showLog(rr::format("屏幕分辨率：{}x{}", width, height));
  OrvoUtils::showLog(rr::format(
      "屏幕分辨率比例：{} 屏幕高比例：{} 屏幕宽比例：{}", floatText(OrvoUtils::screenResolutionRate),
      floatText(OrvoUtils::screenHeightRate), floatText(OrvoUtils::screenWidthRate)));
}

// The SDK object of the scene: "OrvoUtilsPar" with its inactive child "OrvoUtils". A scene without them
// gets them made here, so that the SDK still starts (without view templates).
rr::GameObject* findSdkParent() {
  rr::GameObject* parent = rr::GameObject::find("OrvoUtilsPar");
  if (!parent) {
    rr::log::warn("the scene has no object \"OrvoUtilsPar\": the SDK makes its own, without view templates");
    parent = rr::GameObject::create("OrvoUtilsPar");
  }
  rr::Transform* child = parent->transform()->find("OrvoUtils");
  if (!child) {
    rr::log::warn(rr::format("\"{}\" has no child \"OrvoUtils\": the SDK makes one", parent->path()));
    rr::GameObject* made = rr::GameObject::create("OrvoUtils", parent->transform());
    // Switched off before the component is added below, so that awake() waits until
    // LaunchAdCompent activates the child.
    made->setActive(false);
    child = made->transform();
  }
  // Also covers a child that is in the scene but lacks the component, so the caller can rely on
  // both the child and its OrvoUtils.
  if (!child->gameObject()->getComponent<OrvoUtils>()) child->gameObject()->addComponent<OrvoUtils>();
  return parent;
}

// Returns null on malformed text instead of throwing, after logging the parser's message together
// with `source`. Each caller decides what a null means: loadConfig keeps the earlier configuration
// on Android and gives up on the local file.
std::shared_ptr<rr::Json> parseConfig(const std::string& text, std::string_view source) {
  std::string error;
  std::optional<rr::Json> parsed = rr::tryParseJson(text, &error);
  if (!parsed) {
    OrvoUtils::showLog(rr::format("{} is not valid JSON: {}", source, rr::outsideText(error)),
                       OrvoLogType::Error);
    return nullptr;
  }
  return std::make_shared<rr::Json>(std::move(*parsed));
}

}  // namespace

// Entry point of the SDK. The simulator has to be in place before the child is activated, because
// activation runs awake() and init(), and init() reads the configuration over the Java bridge on
// Android.
void OrvoUtils::LaunchAdCompent() {
  showLog("启动组件!");
  // On Android the Java side answers the bridge; on the desktop that is the simulator, unless a host
  // for the class is registered already (a test's own).
  if (PlatUtils::isAndroid() && !rr::JavaBridge::find(HostSimulator::kClassName)) {
    if (OrvoSettings::current().simulatorJavaClass == "missing")
      rr::log::warn("the simulated Java side is left out (simulator_java_class is \"missing\")");
    else
      HostSimulator::install();
  }
  computeScreenRatios();
  rr::GameObject* parent = findSdkParent();
  // The chained call needs no null check, since findSdkParent has just found or made the child.
  rr::GameObject* child = parent->transform()->find("OrvoUtils")->gameObject();
  // A scene that had the SDK object active already started it: that copy is the SDK, not a second one.
  bool holdsInstance = instance && instance->gameObject() == child;
  // An instance on another object means the SDK is already running, so the parent found or made by
  // this launch is surplus and is destroyed as a whole.
  if (instance && !holdsInstance) {
    // The first scene was loaded again: the SDK keeps its first object and state.
    rr::destroy(parent);
    return;
  }
  rr::dontDestroyOnLoad(parent);
  // The new name keeps the surviving object apart from an "OrvoUtilsPar" that a reloaded scene
  // brings, so the search in findSdkParent can find the newcomer and not the survivor.
  parent->setName("OrvoUtilsPar_Instance");
  // The child was active in the scene, so its own awake() has already run init(); going on would
  // set up the ad manager and tool twice.
  if (holdsInstance) return;
  if (openAd) {
    child->setActive(true);  // its creation runs now: canvas, then init
    return;
  }
  rr::log::info("广告已关闭，启动关闭广告模式");
  // With ads off the child is not activated here, so init() does not set the instance and it is
  // set by hand. The ad manager and tool objects are still made, but no configuration is loaded
  // and the tool's init is not called on this path.
  instance = child->getComponent<OrvoUtils>();
  initAdManagerAndTool();
}

// The listener is registered before init(), which on Android calls the Java side, and the canvas
// is requested before any ad set-up starts.
void OrvoUtils::awake() {
  listenForHostMessages();
  GetAdCanvas();
  init();
}

// Runs the set-up in a fixed order: configuration object, loaded JSON, validation, ad manager and
// tool, tool init, then the server-init handler. Each step uses what the earlier ones left behind.
void OrvoUtils::init() {
  luanch_time = ConvertDateTimeToLong();
  // Guards against a second initialisation, which would replace the configuration, the ad manager
  // and the tool of the running SDK.
  if (instance) return;
  showLog("Orvo广告组件， 版本：" + version);
  instance = this;
  // Must exist before loadConfig(), which reads its peloConfig and fills its otherConfig.
  config = std::make_shared<OrvoCommonConfig>();
  // Overwrites what loadConfig() itself put into configJsonData. For the local file that was the
  // whole document; from here on it is just the active part, or null when loading failed.
  configJsonData = loadConfig();
  // The pointer may be null here. init_local_config has to refuse null, because the code after
  // this block dereferences configJsonData without another check.
  if (!config->init_local_config(configJsonData.get())) {
    // Without a valid configuration the tool is never initialised, so the server-init gate stays closed.
    showLog("本地配置验证失败，请先检查本地配置！", OrvoLogType::Error);
    initAdManagerAndTool();
    return;
  }
  showLog("本地配置文件：" + rr::outsideText(jsonText(*configJsonData)));
  initAdManagerAndTool();
  // orvoTool stays empty on a platform that initAdManagerAndTool does not recognise, hence the
  // test.
  if (orvoTool) orvoTool->init(*configJsonData);
  registerServerInitEvent(&OrvoUtils::onServerConfigReady);
}

// Second half of the start-up, registered by init(). The ad manager gets its configuration before
// the server-controlled ads are started.
void OrvoUtils::onServerConfigReady() {
  showLog("组件配置初始化完成，执行广告配置初始化！");
  if (adManager) adManager->initAdConfig();
  startServerControlledAds();
}

// Picks one source: the Java side on Android, else a Pelo configuration if one is set, else the
// local file. Failure differs: the Android branch returns the previous configJsonData, which may
// be null, while the file branch returns null.
std::shared_ptr<rr::Json> OrvoUtils::loadConfig() {
  if (PlatUtils::isAndroid()) {
    std::optional<std::string> text =
        AndroidJavaClassHelper::CallStatic<std::optional<std::string>>("getLocalConfig");
    showLog("获取到原生端服务器配置:" + rr::outsideText(text.value_or("")));
    // A missing, empty or malformed answer leaves configJsonData as it was, so an earlier good
    // configuration survives a bad reply.
    if (text && !text->empty())
      if (auto parsed = parseConfig(*text, "the configuration of \"getLocalConfig\""))
        configJsonData = parsed;
    return configJsonData;
  }
  if (config && config->peloConfig) {
    showLog("获取快游戏Pelo配置");
    return config->peloConfig;
  }
  auto asset = rr::loadResource<rr::TextAsset>(localConfigPath);
  if (!asset) {
    showLog(rr::format("the local configuration \"{}\" was not found below the data folder {}",
                       localConfigPath, rr::currentResources().dataRoot().string()),
            OrvoLogType::Error);
    return nullptr;
  }
  std::shared_ptr<rr::Json> file =
      parseConfig(asset->text, rr::format("the local configuration \"{}\"", localConfigPath));
  if (!file) return nullptr;
  // Valid JSON can also be an array or a plain value, which has no named members for the lookups
  // below.
  if (!file->is_object()) {
    showLog(rr::format("the local configuration \"{}\" is not a JSON object", localConfigPath),
            OrvoLogType::Error);
    return nullptr;
  }
  configJsonData = file;
  // Points into the document that `file` owns, so it needs no copy while this method runs. It
  // stays null when the member is absent or is JSON null, and null is then passed on to
  // otherConfig.
  const rr::Json* other = nullptr;
  if (auto it = file->find(localConfigOther); it != file->end() && !it->is_null()) other = &*it;
  showLog("本地other配置" + (other ? rr::outsideText(jsonText(*other)) : std::string()));
  if (config) config->otherConfig.init_local_config(other);
  auto test = file->find(localConfigActive);
  if (test == file->end() || test->is_null()) {
    showLog(rr::format("the local configuration \"{}\" has no member \"test\"", localConfigPath),
            OrvoLogType::Error);
    return nullptr;
  }
  // Returns a copy of the active member, so the result does not depend on the lifetime of the
  // whole document.
  return std::make_shared<rr::Json>(*test);
}

// Makes fresh objects on each call. Android is tested first and therefore wins over the debug
// case. On an unknown platform orvoTool is left untouched, so callers must test it before use.
void OrvoUtils::initAdManagerAndTool() {
  adManager = std::make_shared<OrvoAdManager>(315.0f);
  if (PlatUtils::isAndroid()) {
    showLog("当前平台为： Android");
    orvoTool = std::make_shared<OrvoToolNativeAndroid>();
  } else if (PlatUtils::isDebug()) {
    // The mini-game hosts' flags come between Android and the editor; none is set in this build.
    showLog("当前平台为： 编辑器");
    orvoTool = std::make_shared<OrvoToolDebug>();
  } else {
    showLog("当前平台为： 未知");
  }
}

// Null until an instance is set, and again after resetState(). Defined here, where OrvoUtils is a
// complete type and converts to its component base.
rr::Component* OrvoUtilsCore::sdkComponent() { return OrvoUtils::instance.get(); }

// Ties each template member to the name it is listed under. The strings have to stay in step with
// the names used by whoever fills the fields; a template left unset shows up as a null pointer,
// which the methods that build the views check for.
void OrvoUtils::describeFields(rr::FieldList<OrvoUtils>& f) {
  f.add("logViewPrefab", &OrvoUtils::logViewPrefab);
  f.add("nativeBannerPrefab", &OrvoUtils::nativeBannerPrefab);
  f.add("nativeIntersitialPrefab", &OrvoUtils::nativeIntersitialPrefab);
  f.add("nativeIconPrefab", &OrvoUtils::nativeIconPrefab);
  f.add("privacyPanelPrefab", &OrvoUtils::privacyPanelPrefab);
  f.add("privacyWidgetPrefab", &OrvoUtils::privacyWidgetPrefab);
  f.add("shortcutWidgetPrefab", &OrvoUtils::shortcutWidgetPrefab);
  f.add("desktopPanelPrefab", &OrvoUtils::desktopPanelPrefab);
  f.add("sideBarWidgetPrefab", &OrvoUtils::sideBarWidgetPrefab);
  f.add("sideBarPanelPrefab", &OrvoUtils::sideBarPanelPrefab);
  f.add("boxPagePrefab", &OrvoUtils::boxPagePrefab);
  f.add("moreGamePagePrefab", &OrvoUtils::moreGamePagePrefab);
  f.add("moreGamesWidgetPrefab", &OrvoUtils::moreGamesWidgetPrefab);
}

void OrvoUtils::resetState() {
  // Assigning an empty value puts each group of shared state back to its defaults, including
  // members added to a group later. State kept outside these groups needs its own line below.
  coreState = {};
  servicesState = {};
  adsState = {};
  panelsState = {};
  rewardWidgetsState = {};
  OrvoDailyReward::setShortDatePattern({});
  // Drops the reference without destroying the object. With no instance set, the next init() runs
  // in full instead of returning early.
  instance.reset();
  PlatUtils::native_channel.clear();
  OrvoAdAgentNativeAndroid::androidJavaClass.reset();
  OrvoTimer::reset();
  OrvoGameAnalytics::resetReporting();
  AdDecisionTrail::reset();
}

}  // namespace OrvoAdComponent
