// The SDK's log-in with the publisher (and, with the reporting layer, its level, custom and ad reports).
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "engine/json/json_fwd.hpp"
#include "sdk/core/pelo_ad_enums.hpp"
#include "sdk/services/ad_interval_state.hpp"
#include "sdk/services/orvo_game_analytics_records.hpp"

namespace OrvoAdComponent {

class OrvoGameAnalytics {
 public:
  using LoginCallback = std::function<void(bool success, const std::string& result)>;

  // Started once by the platform tool's init. In the editor no request is sent: the callback gets
  // (true, "") at once. Elsewhere, with reporting switched on, the request (common parameters, "query",
  // device information) is posted to LOGIN_URL; the callback gets the transport's result and the answer
  // text. Both end in the closing steps: the privacy panel, whose close opens the server-init gate.
  static void login(LoginCallback callBackFunc);
  // Adds "query": the launch data stored under ST_LUANCH_DATA, or {}.
  static void getLuanchParame(rr::Json& data);
  // The platform tool adds its device information to `data`; `callBack` gets (false, "获取设备信息失败")
  // without a tool or when the tool fails. Opens the platform log-in gate with its default object when
  // nothing opened it.
  static void getDeviceInfo(rr::Json& data, LoginCallback callBack);

  // ---- Reporting (sdk/services/orvo_game_analytics_*.cpp) ----
  using ConnectCallback = std::function<void(bool success, const std::string& result)>;

  // Ad events waiting for upload, oldest first; at most maxQueuedAdEvents (the oldest go first).
  static inline std::deque<EventAdInfo> eventAdList;
  static constexpr std::size_t maxQueuedAdEvents = 1000;
  // An upload is in flight.
  static inline bool isProcessQueue = false;
  static inline std::int32_t cur_level = 0;
  // 2147483647; not named INT_MAX, which is the C library's macro.
  static constexpr std::int64_t INT_MAX_VALUE = 2147483647;
  // Game-over rules "moreGame", "box", "video" and "insert"; their clocks start at the launch time.
  static inline AdIntervalState gameOverAd;

  // The publisher's API server (the api_base_url setting, ending in "/"; "" when none is configured) and
  // its endpoints.
  static std::string MAIN_URL();
  static std::string LOGIN_URL();
  static std::string EVENT_LEVEL_URL();
  static std::string EVENT_URL();
  static std::string EVENT_AD_URL();

  static void GameStart(int level, const std::string& gameName = "");
  static void GameWin(int level, bool showAd = true, const std::string& gameName = "");
  static void GameFail(int level, bool showAd = true, const std::string& gameName = "");
  static void EventLevel(int levelID, const std::string& levelStatus, const std::string& gameName = "");
  static void EventLevelDuration(int levelID, const std::string& levelStatus, std::int64_t durationSec = 0,
                                 const std::string& gameName = "");

  static void EventWithName(const std::string& name);
  static void EventWithNameAndstringValue(const std::string& name, const std::string& value);
  static void EventWithNameAndIntValue(const std::string& name, float value);
  static void EventWithNameAndJsonValue(const std::string& name, const rr::Json& value);
  // A WeChat-only report: nothing in this build.
  static void TrackEvent(const std::string& eventName, const rr::Json& data);

  // Queue an ad event for the next upload.
  static void EventAd(int adType, int adStatus);
  static void EventAd(PeloAdType adType, PeloAdStatus adStatus);
  static void EventAdWithObj(int adType, int adStatus, std::optional<AdEventParameter> adEventParameter);
  static void EventAdWithObj(PeloAdType adType, PeloAdStatus adStatus,
                             std::optional<AdEventParameter> adEventParameter);
  // Uploads the queue every 10 seconds from now on (once per run).
  static void startEventAdTask();
  static void processEventAdQueue();

  static bool checkSwitch();
  // Appends the parameters every request carries.
  static void getStaticParame(rr::Json& data);
  // Posts the JSON text of `data` as the form field "data"; `callBack` gets the transport's result.
  static void connect(const std::string& url, const rr::Json& data, ConnectCallback callBack);

  // 0 none, 1 interstitial, 2 video, 3 chest pop-up, 4 more-games pop-up.
  static int GetGameOverAdType(const std::string& levelStatus, int level);
  static void showGameOverAd(const std::string& levelStatus, int level);

  // Empties the queue and forgets the upload timer and the interval state, as at process start.
  static void resetReporting();

 private:
  static void addAdEvent(EventAdInfo event);
  static void resetAdQueue();
  static void postReport(const std::string& url, const rr::Json& data, std::string successLog,
                         std::string failLog);

  // After log-in: the privacy panel's close gate decides when the server-init gate opens.
  static void runClosingSteps();
};

}  // namespace OrvoAdComponent
