// The bottom of the SDK's facade: its process-wide switches and configuration, the three one-shot
// ready gates, the typed configuration getters and the log. OrvoUtils (sdk/orvo_utils.hpp) inherits
// these; the SDK's own modules below the facade call them here.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/json_fwd.hpp"
#include "sdk/core/orvo_log_type.hpp"

namespace rr {
class Component;
}  // namespace rr

namespace OrvoAdComponent {

class OrvoCommonConfig;
class OrvoTool;

// Every mutable process-wide field of OrvoUtilsCore, with its initial value: a reset is `coreState = {}`.
struct OrvoUtilsCoreState {
  // Master switch; when false the SDK runs in ads-off mode and every getter returns its default.
  bool openAd = true;
  bool show_log_to_console = true;
  bool is_show_log_view = false;
  bool isPackWeChatToOppo = false;
  int designWidth = 1080;
  int designHeight = 1920;
  float screenResolutionRate = 1.0f;
  float screenHeightRate = 1.0f;
  float screenWidthRate = 1.0f;
  // Unix milliseconds (UTC) at SDK start.
  std::int64_t luanch_time = 0;
  std::shared_ptr<OrvoCommonConfig> config;
  // The platform tool; none on a platform that is neither Android nor the editor. The server-init
  // gate takes actions only once it exists.
  std::shared_ptr<OrvoTool> orvoTool;
  // The active configuration the getters read; null when there is none.
  std::shared_ptr<rr::Json> configJsonData;
  std::shared_ptr<rr::Json> onShowDate;
  // The three one-shot ready gates.
  bool commonIsInit = false;
  std::vector<std::function<void()>> serverInitEvents;
  bool kyxConfigIsInit = false;
  std::vector<std::function<void()>> KyxConfigEvents;
  bool loginPlatIsInit = false;
  std::shared_ptr<rr::Json> loginPlatData;
  std::vector<std::function<void(const rr::Json&)>> LoginPlatEvents;
  bool isReportScene = true;
  // Messages written before the SDK was ready while the log view was off: the newest maxBufferedLogs,
  // with the count of older ones dropped.
  std::vector<std::string> logArray;
  std::size_t logArrayDropped = 0;
  // The desktop-shortcut reward action, armed by the shortcut widget.
  std::function<void(bool)> callback_desktop;
  // The actions waiting for the privacy panel to close with consent.
  std::vector<std::function<void()>> privacyPanelCloseEvents;
};

class OrvoUtilsCore {
 public:
  static inline OrvoUtilsCoreState coreState;
  // The named fields, as the callers know them.
  static inline bool& openAd = coreState.openAd;
  static inline bool& show_log_to_console = coreState.show_log_to_console;
  static inline bool& is_show_log_view = coreState.is_show_log_view;
  static inline bool& isPackWeChatToOppo = coreState.isPackWeChatToOppo;
  static inline int& designWidth = coreState.designWidth;
  static inline int& designHeight = coreState.designHeight;
  static inline float& screenResolutionRate = coreState.screenResolutionRate;
  static inline float& screenHeightRate = coreState.screenHeightRate;
  static inline float& screenWidthRate = coreState.screenWidthRate;
  static inline std::int64_t& luanch_time = coreState.luanch_time;
  static inline std::shared_ptr<OrvoCommonConfig>& config = coreState.config;
  static inline std::shared_ptr<OrvoTool>& orvoTool = coreState.orvoTool;
  static inline std::shared_ptr<rr::Json>& configJsonData = coreState.configJsonData;
  static inline std::shared_ptr<rr::Json>& onShowDate = coreState.onShowDate;
  static inline bool& commonIsInit = coreState.commonIsInit;
  static inline std::vector<std::function<void()>>& serverInitEvents = coreState.serverInitEvents;
  static inline bool& kyxConfigIsInit = coreState.kyxConfigIsInit;
  static inline std::vector<std::function<void()>>& KyxConfigEvents = coreState.KyxConfigEvents;
  static inline bool& loginPlatIsInit = coreState.loginPlatIsInit;
  static inline std::shared_ptr<rr::Json>& loginPlatData = coreState.loginPlatData;
  static inline std::vector<std::function<void(const rr::Json&)>>& LoginPlatEvents =
      coreState.LoginPlatEvents;
  static inline bool& isReportScene = coreState.isReportScene;
  static inline std::vector<std::string>& logArray = coreState.logArray;
  static inline std::size_t& logArrayDropped = coreState.logArrayDropped;
  static inline std::function<void(bool)>& callback_desktop = coreState.callback_desktop;
  // ---- Process-wide state ----
  static inline const std::string version = "2.5.7";

  static constexpr std::size_t maxBufferedLogs = 1000;
  // One SDK log line holds at most this many bytes of text.
  static constexpr std::size_t kLogLineLimit = 4096;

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

  // ---- Privacy consent: the close gate (sdk/core/orvo_utils_privacy_gate.cpp) ----
  static inline std::vector<std::function<void()>>& privacyPanelCloseEvents =
      coreState.privacyPanelCloseEvents;
  // Whether the consent panel is to be shown at all ("is_privacy_panel", true in the editor by default).
  static bool isShowPrivacyPanel();
  // Runs `action` when the panel closes with consent, at once when no panel is to be shown or consent was
  // stored before.
  static void registerPrivacyPanelCloseEvent(std::function<void()> action);
  static void emitPrivacyEvent();
  // Whether the privacy widget is to be shown ("is_privacy", true in the editor by default).
  static bool isShowPrivacyWidget();
  // After log-in (false): the panel when consent is not stored, else the close gate runs at once. From the
  // widget (true): the panel on its privacy page, whatever is stored. The panel is built from the SDK
  // object's template and stays above every SDK view, so the facade defines it (sdk/orvo_utils_privacy.cpp).
  static void showPrivacyPanel(bool isWidgetClick = false);

  // ---- Log ----
  static void showLog(std::string_view message, OrvoLogType logType = OrvoLogType::Info);
  // Writes a line to the on-screen log view, made from the SDK object's template on first use. The
  // view sits above everything else of the SDK, so the facade defines it (sdk/orvo_utils_log_view.cpp).
  static void printLogsToView(const std::string& str);

  // The SDK's component (OrvoUtils::instance), null before the launch: the object the SDK's routines
  // run on. Defined with the facade (sdk/orvo_utils_launch.cpp).
  static rr::Component* sdkComponent();
};

}  // namespace OrvoAdComponent
