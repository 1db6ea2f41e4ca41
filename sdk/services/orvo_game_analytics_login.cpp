// Log-in with the publisher's server: the request (common parameters, launch parameters, device
// information), the answer (user id, server configuration, open id) and the closing steps that hand the
// server-init gate to the privacy panel's close gate.
#include <memory>
#include <optional>
#include <utility>

#include "engine/json/json.hpp"
#include "engine/json/json_text.hpp"
#include "sdk/core/orvo_constant.hpp"
#include "sdk/core/orvo_local_storage.hpp"
#include "sdk/core/orvo_text.hpp"
#include "sdk/core/plat_utils.hpp"
#include "sdk/services/orvo_game_analytics.hpp"
#include "sdk/services/orvo_tool.hpp"
#include "sdk/services/orvo_utils_services.hpp"
#include "sdk/services/report_answer.hpp"

namespace OrvoAdComponent {
namespace {

// "data"."uid" of a log-in answer, when it is there.
const rr::Json* answeredUid(const rr::Json& answer) {
  auto data = answer.find("data");
  if (data == answer.end() || !data->is_object()) return nullptr;
  auto uid = data->find("uid");
  return uid == data->end() ? nullptr : &*uid;
}

// A successful answer: keeps the user id, the server configuration and the open id, and starts the upload
// of ad events. An answer whose user id is missing or not an integer (a number or numeric text that fits
// 64 bits) is a failed log-in: nothing is kept.
void takeAnswer(const std::string& result) {
  if (reportAnswerProblem(true, result)) return;
  rr::Json answer = *rr::tryParseJson(result);
  const rr::Json* uidValue = answeredUid(answer);
  std::optional<std::int64_t> uid;
  if (uidValue && (uidValue->is_number_integer() || uidValue->is_string()))
    uid = parseInt64(rr::jsonValueText(*uidValue));
  OrvoUtilsServices::showLog("服务器配置:" + result);
  OrvoUtilsServices::showLog("#uid=" + (uidValue ? rr::jsonValueText(*uidValue) : std::string()));
  if (!uid) {
    OrvoUtilsServices::showLog(
        "登录失败! the answer's \"data\".\"uid\" is missing or not an integer; nothing is kept",
        OrvoLogType::Error);
    return;
  }
  ORVOLocalStorage::setLongItem(OrvoConstant::ST_KEY_UID, *uid);
  auto appData = answer.find("app_data");
  if (appData != answer.end()) {
    OrvoUtilsServices::configJsonData = std::make_shared<rr::Json>(*appData);
    OrvoUtilsServices::is_show_log_view = OrvoUtilsServices::getConfigBooleanValue("is_show_log_view", false);
  }
  std::string openid = OrvoUtilsServices::getConfigStrValue("openid", "");
  if (!openid.empty()) ORVOLocalStorage::setStringItem(OrvoConstant::ST_KEY_OPENID, openid);
  OrvoGameAnalytics::startEventAdTask();
}

}  // namespace

void OrvoGameAnalytics::login(LoginCallback callBackFunc) {
  if (!OrvoUtilsServices::openAd) return;
  OrvoUtilsServices::showLog("调用登录接口");
  if (PlatUtils::isDebug()) {
    if (callBackFunc) callBackFunc(true, "");
    runClosingSteps();
    return;
  }
  if (!checkSwitch()) return;
  auto request = std::make_shared<rr::Json>(rr::Json::object());
  getStaticParame(*request);
  getLuanchParame(*request);
  getDeviceInfo(*request,
                [request, callBackFunc = std::move(callBackFunc)](bool success, const std::string& text) {
                  if (!success) {
                    OrvoUtilsServices::showLog(text);
                    runClosingSteps();
                    return;
                  }
                  OrvoUtilsServices::showLog("登录开始 >>param:" + request->dump());
                  connect(LOGIN_URL(), *request, [callBackFunc](bool transportOk, const std::string& result) {
                    if (!transportOk) {
                      OrvoUtilsServices::showLog("登录失败!");
                    } else {
                      OrvoUtilsServices::showLog("登录成功!");
                      // A fault in reading the answer must not keep the gate closed: the closing steps run
                      // whatever happened.
                      try {
                        takeAnswer(result);
                      } catch (const std::exception& e) {
                        OrvoUtilsServices::showLog(std::string("登录失败! ") + e.what(), OrvoLogType::Error);
                      }
                    }
                    if (callBackFunc) callBackFunc(transportOk, result);
                    runClosingSteps();
                  });
                });
}

void OrvoGameAnalytics::getLuanchParame(rr::Json& data) {
  if (!OrvoUtilsServices::openAd) return;
  std::string stored = ORVOLocalStorage::getStringItem(OrvoConstant::ST_LUANCH_DATA, "");
  // The Douyin flag is consulted here on a mini-game build; it changes nothing in this one.
  std::optional<rr::Json> query = stored.empty() ? std::nullopt : rr::tryParseJson(stored);
  if (query && query->is_object()) {
    data["query"] = *query;
    OrvoUtilsServices::showLog("登录获取启动参数:" + data["query"].dump());
    return;
  }
  if (!stored.empty())
    OrvoUtilsServices::showLog("登录获取启动参数: the stored launch data is not a JSON object; {} is sent",
                               OrvoLogType::Warn);
  data["query"] = rr::Json::object();
  OrvoUtilsServices::showLog("登录获取启动参数: {}");
}

void OrvoGameAnalytics::getDeviceInfo(rr::Json& data, LoginCallback callBack) {
  if (!OrvoUtilsServices::openAd) return;
  if (!OrvoUtilsServices::orvoTool) {
    if (callBack) callBack(false, "获取设备信息失败");
    return;
  }
  OrvoUtilsServices::orvoTool->getDeviceInfo(
      data, [callBack = std::move(callBack)](bool success, const std::string& text) {
        if (success) {
          OrvoUtilsServices::showLog("获取设备信息完成！");
          if (callBack) callBack(true, text);
        } else if (callBack) {
          callBack(false, "获取设备信息失败");
        }
        if (!OrvoUtilsServices::checkLoginPlatIsInit())
          OrvoUtilsServices::emitLoginPlatEvent(rr::Json{{"isLogin", false}, {"errMsg", "组件未调用登录"}});
      });
}

void OrvoGameAnalytics::runClosingSteps() {
  OrvoUtilsServices::showPrivacyPanel(false);
  OrvoUtilsServices::registerPrivacyPanelCloseEvent([] { OrvoUtilsServices::emitServerInit(); });
}

}  // namespace OrvoAdComponent
