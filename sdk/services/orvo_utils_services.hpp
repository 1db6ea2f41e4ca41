// The services part of the SDK's facade: HTTP requests on the SDK object, the platform tool and the
// device services over it, the interval rules of the automatic ads. OrvoUtils inherits these.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/core/orvo_utils_core.hpp"
#include "sdk/services/ad_interval_state.hpp"

namespace rr {
class HttpForm;
}  // namespace rr

namespace OrvoAdComponent {

struct HttpRequestCallBack;

// Every mutable process-wide field of OrvoUtilsServices, with its initial value: a reset is `servicesState =
// {}`.
struct OrvoUtilsServicesState {
  // Host requests waiting for their answer, by callback id; made on first use.
  std::unique_ptr<
      std::map<std::string, std::function<void(bool success, const std::string& result)>, std::less<>>>
      jsCallbackDict;
  // Before-game-over rules "moreGame" and "box"; their clocks start at the launch time.
  AdIntervalState beforeGameOverAd;
};

class OrvoUtilsServices : public OrvoUtilsCore {
 public:
  using JsWebRequestCallback = std::function<void(bool success, const std::string& result)>;

  static inline OrvoUtilsServicesState servicesState;
  // The named fields, as the callers know them.
  static inline std::unique_ptr<std::map<std::string, JsWebRequestCallback, std::less<>>>& jsCallbackDict =
      servicesState.jsCallbackDict;
  static inline AdIntervalState& beforeGameOverAd = servicesState.beforeGameOverAd;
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
  static void share(const std::function<void(bool)>& callback);
  static void goMiniGame(std::string_view gameId);
  static std::string kyxSystemInfo();
  static void FixedWeChatInputSystem();
  // The host's real-name verification dialog (Android, unless "orvo_game_real_name" is below 0).
  static void showOrvoRealNameAuthPanel();

  // ---- HTTP requests (sdk/services/orvo_utils_http.cpp) ----
  // Start the request routines on the SDK object; without one the request fails at once through onFail.
  static void sendGetRequest(const std::string& url, std::shared_ptr<HttpRequestCallBack> callBack);
  static void sendPostRequest(const std::string& url, const rr::HttpForm& form,
                              std::shared_ptr<HttpRequestCallBack> callBack);
  // Keeps `callBack` under a new id for the mini-game host's answer; this build has no host to hand it to.
  static std::string SendWebRequestByJs(const std::string& url, const std::string& jsonData,
                                        JsWebRequestCallback callBack);
  // Host message: {"callbackId", "success" (text or boolean), "result"}.
  static void OnJsWebRequestCallback(const std::string& cbObj);

  static bool CheckAdInterval(AdIntervalState& state, std::string_view tag, std::string_view timeCfgKey,
                              std::string_view levelCfgKey, std::int64_t curTime, int curLevel,
                              std::string_view logName, const std::vector<float>* defaultTimeInterval,
                              const std::vector<float>* defaultLevelInterval);
  static std::optional<std::vector<float>> ResolveIntervalArr(std::string_view configKey,
                                                              const std::vector<float>* defaultInterval);
};

}  // namespace OrvoAdComponent
