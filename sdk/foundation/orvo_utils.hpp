// The SDK's facade and the holder of its process-wide state; its component sits on the object "OrvoUtils".
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/fields.hpp"
#include "engine/core/ref.hpp"
#include "engine/json/json_fwd.hpp"
#include "sdk/foundation/orvo_log_type.hpp"
// Two parts of the facade the game names itself: the storage door of its save record and the
// platform facts (the game includes no other SDK header).
#include "sdk/foundation/orvo_local_storage.hpp"
#include "sdk/foundation/plat_utils.hpp"
#include "sdk/services/ad_interval_state.hpp"

namespace rr {
class GameObject;
class HttpForm;
class Template;
class Transform;
}  // namespace rr

namespace OrvoAdComponent {

struct HttpRequestCallBack;
class LogView;
class OrvoAdManager;
class OrvoAdParame;
class OrvoCommonConfig;
class OrvoTool;

// The game calls the static operations; the component exists once, below "OrvoUtilsPar", and is
// inactive in the scene until LaunchAdCompent activates it.
class OrvoUtils : public rr::Component {
 public:
  // ---- Process-wide state ----
  static inline const std::string version = "2.5.7";
  // Master switch; when false the SDK runs in ads-off mode and every getter returns its default.
  static inline bool openAd = true;
  static inline bool show_log_to_console = true;
  static inline bool is_show_log_view = false;
  static inline bool isPackWeChatToOppo = false;
  static inline int designWidth = 1080;
  static inline int designHeight = 1920;
  static inline float screenResolutionRate = 1.0f;
  static inline float screenHeightRate = 1.0f;
  static inline float screenWidthRate = 1.0f;
  // Unix milliseconds (UTC) at SDK start.
  static inline std::int64_t luanch_time = 0;
  static inline rr::Ref<OrvoUtils> instance;
  static inline std::shared_ptr<OrvoAdManager> adManager;
  // None on a platform that is neither Android nor the editor.
  static inline std::shared_ptr<OrvoTool> orvoTool;
  static inline std::shared_ptr<OrvoCommonConfig> config;
  // The active configuration the getters read; null when there is none.
  static inline std::shared_ptr<rr::Json> configJsonData;
  static inline std::shared_ptr<rr::Json> onShowDate;

  // The three one-shot ready gates.
  static inline bool commonIsInit = false;
  static inline std::vector<std::function<void()>> serverInitEvents;
  static inline bool kyxConfigIsInit = false;
  static inline std::vector<std::function<void()>> KyxConfigEvents;
  static inline bool loginPlatIsInit = false;
  static inline std::shared_ptr<rr::Json> loginPlatData;
  static inline std::vector<std::function<void(const rr::Json&)>> LoginPlatEvents;

  static inline bool isReportScene = true;
  // Messages written before the SDK was ready while the log view was off: the newest maxBufferedLogs,
  // with the count of older ones dropped.
  static inline std::vector<std::string> logArray;
  static constexpr std::size_t maxBufferedLogs = 1000;
  static inline std::size_t logArrayDropped = 0;
  // One SDK log line holds at most this many bytes of text.
  static constexpr std::size_t kLogLineLimit = 4096;
  static inline rr::Ref<LogView> logOutView;
  // The desktop-shortcut reward action, armed by the shortcut widget.
  static inline std::function<void(bool)> callback_desktop;

  // The live simulated ad views, one of each kind.
  static inline rr::Ref<rr::GameObject> _nativeBannerAd;
  static inline rr::Ref<rr::GameObject> _nativeIntersitialAd;
  static inline rr::Ref<rr::GameObject> _nativeIconAd;

  // ---- Templates the scene sets on the component ----
  std::shared_ptr<rr::Template> logViewPrefab;
  // The pop-up pages; no scene sets them until their page components exist.
  std::shared_ptr<rr::Template> boxPagePrefab;
  std::shared_ptr<rr::Template> moreGamePagePrefab;

  // ---- Launch and initialisation ----
  // Starts the SDK from the game's boot; on return (Android, editor) configuration, tool and ad manager
  // exist.
  static void LaunchAdCompent();
  void init();
  // The active configuration for this platform, or null.
  static std::shared_ptr<rr::Json> loadConfig();
  static void initAdManagerAndTool();
  // The SDK canvas "AdCanvas", made on first use.
  static rr::GameObject* GetAdCanvas();
  // Places an SDK widget on its parent (the SDK canvas when the record names none) by the record's margins.
  static void setNodeTransform(rr::Transform* view, OrvoAdParame& adParame, bool needAutoAdaptationScale);
  // Unix milliseconds, UTC.
  static std::int64_t ConvertDateTimeToLong();

  // ---- Ready gates ----
  static void registerServerInitEvent(std::function<void()> action);
  static void emitServerInit();
  static bool checkCommonIsInit();
  static void registerKyxManagerConfigEvent(std::function<void()> action);
  static void emitKyxConfigInit();
  static bool checkKyxConfigIsInit();
  static void registerLoginPlatEvent(std::function<void(const rr::Json&)> action);
  static void emitLoginPlatEvent(const rr::Json& data);
  static bool checkLoginPlatIsInit();

  // ---- Host messages (the host calls them on this object by method name) ----
  static void onManagerConfigCallBack(const std::string& result);
  static void onShowCallBack(const std::string& result);
  static void rewardVideoAdCallBack(const std::string& result);
  static void showLogCall(const std::string& message);
  static void KyxEventAd(const std::string& jsonData);
  static void KyxEventAdWithObj(const std::string& jsonData);

  // ---- Configuration getters (of the active configuration) ----
  static bool checkConfigHashKey(std::string_view key);
  static std::string getConfigStrValue(std::string_view key, std::string_view defaultValue = "");
  // The two number getters and the boolean getter throw OrvoFormatError for a present value whose text
  // does not read as their kind; callers that can recover catch it.
  static int getConfigIntValue(std::string_view key, int defaultValue = -1);
  static float getConfigFloatValue(std::string_view key, float defaultValue = -1.0f);
  static bool getConfigBooleanValue(std::string_view key, bool defaultValue = false);
  // The member itself, or an empty (null) JSON value whose jsonText is "".
  static rr::Json getConfigJsonArryValue(std::string_view key);
  // The JSON text of a value as the getters' callers test it: "" for the empty value.
  static std::string jsonText(const rr::Json& value);

  // ---- Log ----
  static void showLog(std::string_view message, OrvoLogType logType = OrvoLogType::Info);
  static void printLogsToView(const std::string& str);

  // ---- Platform tool forwards ----
  static void platLogin(std::function<void()> suc, std::function<void()> fail);

  // ---- Device services ----
  static void Vibrate(std::int64_t milliseconds);
  static void PreserveAndroidPhoneVibrationPermission();
  static bool isShowGoodReview();
  static void GoToAppShopGoodReview();
  static void exitGame();
  static float GetSystemTotalMemorySize();
  static std::string curLanguage();
  static std::string agenerteUUID();
  static void reportScene();
  static void reportRevisit(int scene = 3, int timeMS = 60000);
  static int getFeedGameScene();
  static bool isDouyinHostApp();
  static void share(std::function<void(bool)> callback);
  static void goMiniGame(std::string_view gameId);
  static std::string kyxSystemInfo();
  static void FixedWeChatInputSystem();

  // ---- Simulated ad views (the debug ad agent's) ----
  static rr::GameObject* createNativeBanner();
  static void destroyNativeBanner();
  static rr::GameObject* createNativeIntersitial();
  static rr::GameObject* createNativeIcon(OrvoAdParame& param);
  static void destroyNativeIcon();

  // ---- Mini-game host bridge: the host's script side lies outside this build ----
  static void showKyxRewardVideo();
  static void showKyxBannerAd(int location);
  static void hideKyxBannerAd();
  static void showCurKyxBannerAd();
  static void hideCurKyxBannerAd();
  static void showKyxIntersititialAd(int location);
  static void showKyxCustomAd(const std::string& adParameJson);
  static void hideKyxCustomAd(int location);

  // ---- HTTP requests (sdk/services/orvo_utils_http.cpp) ----
  using JsWebRequestCallback = std::function<void(bool success, const std::string& result)>;
  // Host requests waiting for their answer, by callback id; made on first use.
  static inline std::unique_ptr<std::map<std::string, JsWebRequestCallback, std::less<>>> jsCallbackDict;
  // Start the request routines on the SDK object; without one the request fails at once through onFail.
  static void sendGetRequest(const std::string& url, std::shared_ptr<HttpRequestCallBack> callBack);
  static void sendPostRequest(const std::string& url, const rr::HttpForm& form,
                              std::shared_ptr<HttpRequestCallBack> callBack);
  // Keeps `callBack` under a new id for the mini-game host's answer; this build has no host to hand it to.
  static std::string SendWebRequestByJs(const std::string& url, const std::string& jsonData,
                                        JsWebRequestCallback callBack);
  // Host message: {"callbackId", "success" (text or boolean), "result"}.
  static void OnJsWebRequestCallback(const std::string& cbObj);

  // ---- Automatic ad placement (sdk/services/orvo_ad_placement*.cpp) ----
  // Before-game-over rules "moreGame" and "box"; their clocks start at the launch time.
  static inline AdIntervalState beforeGameOverAd;
  static bool CheckAdInterval(AdIntervalState& state, std::string_view tag, std::string_view timeCfgKey,
                              std::string_view levelCfgKey, std::int64_t curTime, int curLevel,
                              std::string_view logName, const std::vector<float>* defaultTimeInterval,
                              const std::vector<float>* defaultLevelInterval);
  static std::optional<std::vector<float>> ResolveIntervalArr(std::string_view configKey,
                                                              const std::vector<float>* defaultInterval);
  // 0 none, 1 chest pop-up, 2 more-games pop-up.
  static int GetBeforeGameOverAdType(int level);
  static void ShowBeforeGameOverAd(std::function<void()> closeCallFunc, std::function<void()> rewardCallFunc,
                                   int level);
  static bool isShowTrySkin(int curLevel);
  static void showLoadPageWechatInterstitialAd(std::string_view id,
                                               std::function<void()> closeAdOrLoadFailAction);
  // The ads the server asks for on entering the game and on timers, started once its configuration is ready.
  static void startServerControlledAds();
  // The chest and more-games pop-ups: without their page template they log and run closeCallFunc at once.
  static void showBoxPage(std::function<void()> closeCallFunc, std::function<void()> rewardCallFunc);
  static void showMoreGamePage(std::function<void()> closeCallFunc, std::function<void()> rewardCallFunc);

  // Returns every process-wide field (timers included) to its initial value, as at process start: for a
  // program that runs another engine in the same process.
  static void resetState();

  void awake() override;
  static void describeFields(rr::FieldList<OrvoUtils>& f);

 private:
  void listenForHostMessages();
  // The action registered on the server-init gate at start-up.
  static void onServerConfigReady();
};

}  // namespace OrvoAdComponent
