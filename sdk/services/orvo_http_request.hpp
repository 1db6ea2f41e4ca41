// The SDK's HTTP requests: one GET and one form POST, each a frame-stepped routine with a pair of text
// callbacks.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/http_client.hpp"
#include "engine/routine/routine.hpp"

namespace OrvoAdComponent {

struct HttpRequestCallBack {
  std::function<void(const std::string&)> onSuccess;  // the response body
  std::function<void(const std::string&)> onFail;     // the transport's or the HTTP status's error text
};

// The callback record may be null. Otherwise exactly one of its callbacks runs, on the main thread, once the
// request completed; a request whose routine is stopped first (its object went away) is cancelled and
// calls neither.
class OrvoHttpRequest {
 public:
  static rr::Routine GetRequest(std::string url, std::shared_ptr<HttpRequestCallBack> callBack);
  static rr::Routine PostRequest(std::string url, rr::HttpForm form,
                                 std::shared_ptr<HttpRequestCallBack> callBack);
  // The engine's client with the SDK's transport settings (the CA file) applied; every SDK request uses it.
  static rr::HttpClient& client();
};

}  // namespace OrvoAdComponent
