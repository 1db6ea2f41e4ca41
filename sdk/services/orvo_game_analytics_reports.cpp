// Level, duration and custom-event reports: handed to the Java side on Android, posted to the publisher's
// server elsewhere; the common request parameters and the connection.
#include <memory>
#include <utility>

#include "engine/json/json.hpp"
#include "engine/log/format.hpp"
#include "engine/log/outside_text.hpp"
#include "engine/platform/crypto.hpp"
#include "engine/platform/http_client.hpp"
#include "sdk/core/android_java_class_helper.hpp"
#include "sdk/core/orvo_common_config.hpp"
#include "sdk/core/orvo_constant.hpp"
#include "sdk/core/orvo_local_storage.hpp"
#include "sdk/core/orvo_settings.hpp"
#include "sdk/core/orvo_text.hpp"
#include "sdk/core/plat_utils.hpp"
#include "sdk/services/orvo_game_analytics.hpp"
#include "sdk/services/orvo_http_request.hpp"
#include "sdk/services/orvo_utils_services.hpp"
#include "sdk/services/report_answer.hpp"
#include "sdk/services/report_json.hpp"

namespace OrvoAdComponent {
namespace {

// Set once the missing server has been reported, so a run without one logs it a single time.
bool noServerWarned = false;

// Used for the log only: level 3 without a game name gives "GameStart #level=3".
std::string levelLogName(const char* operation, int level, const std::string& gameName) {
  if (gameName.empty()) return rr::format("{} #level={}", operation, level);
  return rr::format("{} 游戏名: {}, 关卡数：{}", operation, gameName, level);
}

// The custom-event object: name, type 2, then the value by kind, then the common parameters.
rr::Json customEvent(const std::string& name) {
  rr::Json data = rr::Json::object();
  data["event_key"] = name;
  data["event_type"] = 2;
  return data;
}

}  // namespace

std::string OrvoGameAnalytics::MAIN_URL() {
  // The mini-game flags may pick another base; none is set in this build.
  std::string base = OrvoSettings::current().apiBaseUrl;
  // The paths below are appended without a leading slash, so a base ending in "api" becomes "api/"
  // and then "api/ae/event". An empty base stays empty; connect tests the setting itself and posts
  // nothing in that case.
  if (!base.empty() && base.back() != '/') base += '/';
  return base;
}

std::string OrvoGameAnalytics::LOGIN_URL() { return MAIN_URL() + "as/login/v2"; }
std::string OrvoGameAnalytics::EVENT_LEVEL_URL() { return MAIN_URL() + "ae/glevel"; }
std::string OrvoGameAnalytics::EVENT_URL() { return MAIN_URL() + "ae/event"; }
std::string OrvoGameAnalytics::EVENT_AD_URL() { return MAIN_URL() + "ae/ad"; }

void OrvoGameAnalytics::GameStart(int level, const std::string& gameName) {
  if (!OrvoUtilsServices::openAd) return;
  // Set before EventLevel reaches checkSwitch, so the current level is kept even when reporting is
  // switched off, as in debug mode.
  cur_level = level;
  OrvoUtilsServices::showLog(levelLogName("GameStart", level, gameName));
  EventLevel(level, LevelStatus::GameStart, gameName);
}

void OrvoGameAnalytics::GameWin(int level, bool showAd, const std::string& gameName) {
  if (!OrvoUtilsServices::openAd) return;
  // The stored count goes up by one for each call, whatever the level, so winning level 5 twice
  // adds 2. It does not depend on the report being allowed or delivered. GameFail leaves it alone.
  ORVOLocalStorage::setIntItem("levelComplateCount",
                               ORVOLocalStorage::getIntItem("levelComplateCount", 0) + 1);
  OrvoUtilsServices::showLog(levelLogName("GameWin", level, gameName));
  // The ad call comes before the report, and the report follows whether or not an ad was asked
  // for.
  if (showAd) showGameOverAd(LevelStatus::GameWin, level);
  EventLevel(level, LevelStatus::GameWin, gameName);
}

void OrvoGameAnalytics::GameFail(int level, bool showAd, const std::string& gameName) {
  if (!OrvoUtilsServices::openAd) return;
  OrvoUtilsServices::showLog(levelLogName("GameFail", level, gameName));
  if (showAd) showGameOverAd(LevelStatus::GameFail, level);
  EventLevel(level, LevelStatus::GameFail, gameName);
}

// The shared end of GameStart, GameWin and GameFail. The call is logged first and checkSwitch
// decides afterwards, so the log shows level events that are not reported.
void OrvoGameAnalytics::EventLevel(int levelID, const std::string& levelStatus, const std::string& gameName) {
  OrvoUtilsServices::showLog(
      rr::format("上报关卡事件:#levelID={} #LevelStatus={} #gameName={}", levelID, levelStatus, gameName));
  if (!checkSwitch()) return;
  if (PlatUtils::isAndroid()) {
    // An empty name selects the Java call with two arguments rather than passing "" as a third.
    if (gameName.empty())
      AndroidJavaClassHelper::CallStatic("eventLevel", {std::int32_t{levelID}, levelStatus});
    else
      AndroidJavaClassHelper::CallStatic("eventLevel", {std::int32_t{levelID}, levelStatus, gameName});
    return;
  }
  rr::Json data = reportRecordJson(EventLevelInfo(levelID, levelStatus, gameName), "EventLevelInfo");
  // The common parameters are written into the same object as the record's own members. A record
  // member that took one of their names, such as "uid", would be overwritten here.
  getStaticParame(data);
  postReport(EVENT_LEVEL_URL(), data, "上报关卡事件成功", "上报关卡事件失败");
}

void OrvoGameAnalytics::EventLevelDuration(int levelID, const std::string& levelStatus,
                                           std::int64_t durationSec, const std::string& gameName) {
  OrvoUtilsServices::showLog(
      rr::format("上报关卡事件和时长:#levelID={} #LevelStatus={} #duration={} #gameName={}", levelID,
                 levelStatus, durationSec, gameName));
  if (!checkSwitch()) return;
  // Limits the duration to 0..INT_MAX_VALUE: -5 becomes 0 silently, while a value above the
  // maximum is replaced and logged. Java still receives it as a 64-bit argument.
  if (durationSec <= 0) durationSec = 0;
  if (durationSec > INT_MAX_VALUE) {
    OrvoUtilsServices::showLog(
        rr::format("数值 {} 超出 int 范围，自动替换为 {}", durationSec, INT_MAX_VALUE));
    durationSec = INT_MAX_VALUE;
  }
  if (!PlatUtils::isAndroid()) return;  // only the Java side takes durations in this build
  if (gameName.empty())
    AndroidJavaClassHelper::CallStatic("eventLevelDuration",
                                       {std::int32_t{levelID}, levelStatus, durationSec});
  else
    AndroidJavaClassHelper::CallStatic("eventLevelDuration",
                                       {std::int32_t{levelID}, levelStatus, durationSec, gameName});
}

void OrvoGameAnalytics::EventWithName(const std::string& name) {
  if (!OrvoUtilsServices::openAd) return;
  OrvoUtilsServices::showLog("上报自定义事件:" + name);
  if (!checkSwitch()) return;
  if (PlatUtils::isAndroid()) {
    AndroidJavaClassHelper::CallStatic("eventWithName", {name});
    return;
  }
  // Without a value the object has no "event_value", and type 0 says so. The sibling methods send
  // 1 for a number, 2 for a string and 3 for JSON text; each type must stay matched to the kind of
  // value written beside it.
  rr::Json data = customEvent(name);
  data["event_value_type"] = 0;
  getStaticParame(data);
  postReport(EVENT_URL(), data, "上报自定义事件成功:", "上报自定义事件失败:");
}

void OrvoGameAnalytics::EventWithNameAndstringValue(const std::string& name, const std::string& value) {
  if (!OrvoUtilsServices::openAd || !checkSwitch()) return;
  OrvoUtilsServices::showLog("上报带字符串参数自定义事件:#name=" + name + " #value=" + value);
  if (PlatUtils::isAndroid()) {
    AndroidJavaClassHelper::CallStatic("eventWithNameAndstringValue", {name, value});
    return;
  }
  rr::Json data = customEvent(name);
  data["event_value"] = value;
  data["event_value_type"] = 2;
  getStaticParame(data);
  postReport(EVENT_URL(), data, "上报自定义事件成功:", "上报自定义事件失败:");
}

void OrvoGameAnalytics::EventWithNameAndIntValue(const std::string& name, float value) {
  if (!OrvoUtilsServices::openAd || !checkSwitch()) return;
  std::string text = floatText(value);
  OrvoUtilsServices::showLog("上报带数字参数自定义事件:#name=" + name + " #value=" + text);
  if (PlatUtils::isAndroid()) {
    AndroidJavaClassHelper::CallStatic("eventWithNameAndIntValue", {name, value});
    return;
  }
  rr::Json data = customEvent(name);
  // The float's shortest decimal form, so 0.1f goes out as 0.1 and not as 0.10000000149011612.
  // A value that is not finite has no such text and goes out as itself.
  data["event_value"] = parseDouble(text).value_or(static_cast<double>(value));
  data["event_value_type"] = 1;
  getStaticParame(data);
  postReport(EVENT_URL(), data, "上报自定义事件成功:", "上报自定义事件失败:");
}

void OrvoGameAnalytics::EventWithNameAndJsonValue(const std::string& name, const rr::Json& value) {
  if (!OrvoUtilsServices::openAd || !checkSwitch()) return;
  // Serialized once, before the platform is chosen, so the log, Java and the server see the same
  // text. The server receives "event_value" as a string holding JSON, not as a nested object.
  std::string text = reportText(value);
  OrvoUtilsServices::showLog("上报带JSON对象参数自定义事件:#name=" + name + " #value=" + text);
  if (PlatUtils::isAndroid()) {
    AndroidJavaClassHelper::CallStatic("eventWithNameAndJsonValue", {name, text});
    return;
  }
  rr::Json data = customEvent(name);
  data["event_value"] = text;
  data["event_value_type"] = 3;
  getStaticParame(data);
  postReport(EVENT_URL(), data, "上报自定义事件成功:", "上报自定义事件失败:");
}

void OrvoGameAnalytics::TrackEvent(const std::string& eventName, const rr::Json& data) {
  (void)eventName;
  (void)data;
}

// The gate in front of reports, ad events and the log-in request. Debug mode is tested before the
// platform, so it also stops the Android calls. Android then passes without an app id; elsewhere a
// missing configuration counts the same as an empty pelo_app_id and blocks sending.
bool OrvoGameAnalytics::checkSwitch() {
  if (!OrvoUtilsServices::openAd) return false;
  if (PlatUtils::isDebug()) {
    OrvoUtilsServices::showLog("测试模式下，不进行服务器上报！");
    return false;
  }
  if (PlatUtils::isAndroid()) return true;
  if (OrvoUtilsServices::config && !OrvoUtilsServices::config->otherConfig.pelo_app_id.empty()) return true;
  OrvoUtilsServices::showLog("pelo_app_id 未配置，不进行服务器上报！");
  return false;
}

// Fills the caller's object in place and replaces members of the same name. Level and custom-event
// reports, the ad batch and the log-in request all get their identity from here.
void OrvoGameAnalytics::getStaticParame(rr::Json& data) {
  if (!OrvoUtilsServices::openAd) return;
  data["app_id"] =
      OrvoUtilsServices::config ? OrvoUtilsServices::config->otherConfig.pelo_app_id : std::string();
  data["sdk_version"] = OrvoUtilsServices::version;
  data["app_type"] = 3;
  data["country"] = "CN";
  std::string uuid = ORVOLocalStorage::getStringItem(OrvoConstant::ST_KEY_UUID, "");
  data["uuid"] = uuid.empty() ? rr::crypto::uuidCompact() : uuid;
  // -1 means no user id is known, as before the first successful log-in; takeAnswer stores the
  // real one, and later requests pick it up from storage. An unreadable stored id is caught below
  // so that it costs only the id and not the whole report.
  std::int64_t uid = -1;
  try {
    uid = ORVOLocalStorage::getLongItem(OrvoConstant::ST_KEY_UID, -1);
  } catch (const StorageFormatError& e) {
    OrvoUtilsServices::showLog(
        rr::format("the stored user id is unreadable, -1 is sent instead: {}", e.what()), OrvoLogType::Warn);
  }
  data["uid"] = uid;
  data["openid"] = ORVOLocalStorage::getStringItem(OrvoConstant::ST_KEY_OPENID, "");
  data["is_aes"] = false;
  // The mini-game flags would add their members here; none is set in this build.
  if (PlatUtils::isDebug()) {
    data["channel"] = OrvoSettings::current().channel;
    data["app_version"] = "1.0.0";
    data["kyx_app_id"] = "test";
  }
}

void OrvoGameAnalytics::connect(const std::string& url, const rr::Json& data, ConnectCallback callBack) {
  if (!OrvoUtilsServices::openAd) {
    if (callBack) callBack(false, "");
    return;
  }
  std::string text = reportText(data);
  OrvoUtilsServices::showLog(rr::outsideText(url) + "?data=" + rr::outsideText(text));
  if (OrvoSettings::current().apiBaseUrl.empty()) {
    if (!noServerWarned)
      OrvoUtilsServices::showLog(
          "no publisher server is configured (the api_base_url setting is empty): reports are not sent",
          OrvoLogType::Warn);
    noServerWarned = true;
    if (callBack) callBack(false, "no publisher server is configured");
    return;
  }
  rr::HttpForm form;
  form.addField("data", text);
  auto answer = std::make_shared<HttpRequestCallBack>();
  answer->onSuccess = [callBack](const std::string& body) {
    if (callBack) callBack(true, body);
  };
  answer->onFail = [callBack = std::move(callBack)](const std::string& error) {
    if (callBack) callBack(false, error);
  };
  OrvoUtilsServices::sendPostRequest(url, form, std::move(answer));
}

void OrvoGameAnalytics::postReport(const std::string& url, const rr::Json& data, std::string successLog,
                                   std::string failLog) {
  // The handler keeps its own copies of the address and log texts, because the caller's references
  // may be gone when the answer arrives. A failed report is logged and dropped; only ad events are
  // kept for another try.
  connect(url, data,
          [url, successLog = std::move(successLog), failLog = std::move(failLog)](bool success,
                                                                                  const std::string& result) {
            std::optional<std::string> problem = reportAnswerProblem(success, result);
            if (!problem) {
              OrvoUtilsServices::showLog(successLog);
              return;
            }
            OrvoUtilsServices::showLog(failLog, OrvoLogType::Warn);
            OrvoUtilsServices::showLog(rr::format("{}: {}", url, *problem), OrvoLogType::Warn);
          });
}

// Returns the reporting state to its starting values, including the one-time server warning. The
// queue, its lock and the in-flight count are cleared together because they describe the same
// batch. The upload counter keeps running, so an unlock left from before the reset cannot release
// the lock of a later upload.
void OrvoGameAnalytics::resetReporting() {
  eventAdList.clear();
  isProcessQueue = false;
  cur_level = 0;
  gameOverAd = {};
  noServerWarned = false;
  resetAdQueue();
}

}  // namespace OrvoAdComponent
