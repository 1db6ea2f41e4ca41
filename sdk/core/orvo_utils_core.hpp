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

class OrvoUtilsCore {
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
  static inline std::shared_ptr<OrvoCommonConfig> config;
  // The platform tool; none on a platform that is neither Android nor the editor. The server-init
  // gate takes actions only once it exists.
  static inline std::shared_ptr<OrvoTool> orvoTool;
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
  // The desktop-shortcut reward action, armed by the shortcut widget.
  static inline std::function<void(bool)> callback_desktop;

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
