// OrvoUtils' request starters and the hand-over of requests to a mini-game host.
#include <cctype>
#include <type_traits>
#include <utility>

#include "engine/core/game_object.hpp"
#include "engine/json/json.hpp"
#include "engine/json/json_text.hpp"
#include "engine/log/format.hpp"
#include "engine/log/outside_text.hpp"
#include "engine/platform/crypto.hpp"
#include "sdk/services/orvo_http_request.hpp"
#include "sdk/services/orvo_utils_services.hpp"

namespace OrvoAdComponent {
namespace {

// Routines need a live object to run on; without the SDK object a request cannot wait for its answer.
bool canRunRequests(std::string_view operation, const std::string& url,
                    const std::shared_ptr<HttpRequestCallBack>& callBack) {
  // An SDK object that exists but is inactive in the hierarchy counts as not running.
  if (rr::Component* sdk = OrvoUtilsServices::sdkComponent(); sdk && sdk->gameObject()->activeInHierarchy())
    return true;
  std::string error = "the SDK object is not running: the request was not sent";
  OrvoUtilsServices::showLog(rr::format("{} #url={} #erro:{}", operation, url, error), OrvoLogType::Warn);
  // onFail runs before the send call returns, so a caller must be ready for its answer that early.
  if (callBack && callBack->onFail) callBack->onFail(error);
  return false;
}

}  // namespace

void OrvoUtilsServices::sendGetRequest(const std::string& url,
                                       std::shared_ptr<HttpRequestCallBack> callBack) {
  // This check must come first, because the next line uses sdkComponent() without testing it for
  // null.
  if (!canRunRequests("GetRequest", url, callBack)) return;
  sdkComponent()->startRoutine(OrvoHttpRequest::GetRequest(url, std::move(callBack)));
}

void OrvoUtilsServices::sendPostRequest(const std::string& url, const rr::HttpForm& form,
                                        std::shared_ptr<HttpRequestCallBack> callBack) {
  if (!canRunRequests("PostRequest", url, callBack)) return;
  sdkComponent()->startRoutine(OrvoHttpRequest::PostRequest(url, form, std::move(callBack)));
}

std::string OrvoUtilsServices::SendWebRequestByJs(const std::string& url, const std::string& jsonData,
                                                  JsWebRequestCallback callBack) {
  (void)url;
  (void)jsonData;  // a mini-game build hands both to its host with the id
  // jsCallbackDict is declared as a reference to the unique_ptr, so the reference is stripped
  // before element_type can name the map.
  if (!jsCallbackDict)
    jsCallbackDict = std::make_unique<std::remove_reference_t<decltype(jsCallbackDict)>::element_type>();
  // A fresh UUID for each request lets several wait at once without one replacing another's
  // callback.
  std::string id = "OrvoHttpRequestCb_" + rr::crypto::uuid();
  jsCallbackDict->insert_or_assign(id, std::move(callBack));
  return id;
}

void OrvoUtilsServices::OnJsWebRequestCallback(const std::string& cbObj) {
  std::string error;
  std::optional<rr::Json> answer = rr::tryParseJson(cbObj, &error);
  if (!answer || !answer->is_object()) {
    showLog(rr::format("OnJsWebRequestCallback: the answer is not a JSON object ({}): {}",
                       answer ? "another JSON value" : rr::outsideText(error), rr::outsideText(cbObj)),
            OrvoLogType::Error);
    return;
  }
  auto member = [&](const char* key) {
    auto it = answer->find(key);
    return it == answer->end() ? std::string() : rr::jsonValueText(*it);
  };
  std::string id = member("callbackId");
  if (!jsCallbackDict || !jsCallbackDict->contains(id)) {
    showLog("OnJsWebRequestCallback: 没有回调函数");
    return;
  }
  auto entry = jsCallbackDict->find(id);
  std::string success = member("success");
  for (char& c : success) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // The entry goes first: a callback that sends the next request may add to the map.
  JsWebRequestCallback callBack = std::move(entry->second);
  jsCallbackDict->erase(entry);
  if (callBack) callBack(success == "true", member("result"));
}

}  // namespace OrvoAdComponent
