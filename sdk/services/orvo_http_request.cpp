// Requests over the engine's HTTP client, awaited across frames.
#include "sdk/services/orvo_http_request.hpp"

#include <memory>
#include <utility>

#include "engine/log/outside_text.hpp"
#include "sdk/core/orvo_settings.hpp"
#include "sdk/services/orvo_utils_services.hpp"

namespace OrvoAdComponent {
// Named, not anonymous: the routines' frames hold it, and a frame's member types must not be local to
// one source file when the sources are compiled together (unity builds).
namespace http_request_detail {

// The transfer of a routine that ends early must not outlive it.
class CancelUnlessDone {
 public:
  explicit CancelUnlessDone(std::shared_ptr<rr::HttpRequest> request) : request_(std::move(request)) {}
  CancelUnlessDone(const CancelUnlessDone&) = delete;
  CancelUnlessDone& operator=(const CancelUnlessDone&) = delete;
  ~CancelUnlessDone() {
    if (!request_->done()) request_->cancel();
  }

 private:
  std::shared_ptr<rr::HttpRequest> request_;
};

}  // namespace http_request_detail

namespace {

using http_request_detail::CancelUnlessDone;

void complete(std::string_view name, const std::string& url, const rr::HttpResponse& response,
              const std::shared_ptr<HttpRequestCallBack>& callBack) {
  if (response.ok()) {
    if (callBack && callBack->onSuccess) callBack->onSuccess(response.body);
    return;
  }
  OrvoUtilsServices::showLog(
      std::string(name) + " #url=" + rr::outsideText(url) + " #erro:" + rr::outsideText(response.error),
      OrvoLogType::Warn);
  if (callBack && callBack->onFail) callBack->onFail(response.error);
}

}  // namespace

rr::HttpClient& OrvoHttpRequest::client() {
  rr::HttpClient& http = rr::HttpClient::current();
  http.settings().caFile = OrvoSettings::current().caFile;
  return http;
}

rr::Routine OrvoHttpRequest::GetRequest(std::string url, std::shared_ptr<HttpRequestCallBack> callBack) {
  OrvoUtilsServices::showLog("GetRequest #url=" + rr::outsideText(url));
  std::shared_ptr<rr::HttpRequest> request = client().get(url);
  CancelUnlessDone guard(request);
  // A named awaiter: g++ 12 destroys some temporaries of a co_await operand twice.
  auto answered = rr::WaitUntil([request] { return request->done(); });
  co_await answered;
  complete("GetRequest", url, request->response(), callBack);
}

rr::Routine OrvoHttpRequest::PostRequest(std::string url, rr::HttpForm form,
                                         std::shared_ptr<HttpRequestCallBack> callBack) {
  std::shared_ptr<rr::HttpRequest> request = client().postForm(url, form);
  CancelUnlessDone guard(request);
  // A named awaiter: g++ 12 destroys some temporaries of a co_await operand twice.
  auto answered = rr::WaitUntil([request] { return request->done(); });
  co_await answered;
  complete("PostRequest", url, request->response(), callBack);
}

}  // namespace OrvoAdComponent
