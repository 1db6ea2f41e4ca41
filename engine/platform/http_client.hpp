// Non-blocking HTTP on libcurl's multi interface: GET, URL-encoded form POST and image download,
// advanced once per frame on the main thread, completion callbacks on the main thread.
#pragma once
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/image/image.hpp"

namespace rr {

struct HttpSettings {
  double connectTimeoutSeconds = 10;
  double timeoutSeconds = 30;           // whole request, connection included
  std::size_t maxBodyBytes = 8u << 20;  // a longer answer fails instead of filling memory
  std::size_t maxImageBytes = 16u << 20;
  int maxImageSide = 8192;  // pixels; checked before decoding
  int maxRedirects = 5;
  // Requests to one host (scheme, name and port) that run at once; later ones wait in order of asking, and
  // their time-outs start when they do. A server that holds every connection then costs a few sockets.
  int maxRequestsPerHost = 4;
  std::size_t maxWaitingPerHost = 256;  // one more fails at once instead of growing the queue
  std::string
      caFile;  // PEM certificates to trust instead of the system's (a private server); empty: the system's
};

// Text fields of a URL-encoded form, sent in the order they were added.
class HttpForm {
 public:
  void addField(std::string name, std::string value) {
    fields_.emplace_back(std::move(name), std::move(value));
  }
  const std::vector<std::pair<std::string, std::string>>& fields() const { return fields_; }

 private:
  std::vector<std::pair<std::string, std::string>> fields_;
};

struct HttpResponse {
  std::string url;
  long status = 0;  // 0 when no answer came
  std::string body;
  // Empty on success; set on a transport failure, an HTTP error status ("HTTP/1.1 404 Not Found"),
  // an answer over the size limit, or an image that does not decode.
  std::string error;
  std::optional<Image> image;  // image downloads only, when error is empty

  bool ok() const { return error.empty(); }
};

// One request in flight. Routines wait for it with `co_await WaitUntil([r] { return r->done(); })`.
class HttpRequest {
 public:
  explicit HttpRequest(std::string url) { response_.url = std::move(url); }
  bool done() const { return done_; }
  const HttpResponse& response() const { return response_; }
  const std::string& url() const { return response_.url; }
  // Stops the request during the next advance; its callback is not called.
  void cancel() { cancelled_ = true; }
  bool cancelled() const { return cancelled_; }

 private:
  friend class HttpClient;
  HttpResponse response_;
  bool done_ = false;
  bool cancelled_ = false;
};

using HttpCallback = std::function<void(const HttpResponse&)>;

class HttpClient : public EngineSystem {
 public:
  HttpClient();
  ~HttpClient() override;

  // The client of the current engine (created on first use).
  static HttpClient& current();

  HttpSettings& settings() { return settings_; }

  // Each starts at once and completes during a later advance; the callback never runs inside the call.
  std::shared_ptr<HttpRequest> get(std::string url, HttpCallback done = {});
  std::shared_ptr<HttpRequest> postForm(std::string url, const HttpForm& form, HttpCallback done = {});
  std::shared_ptr<HttpRequest> getImage(std::string url, HttpCallback done = {});

  // Moves every transfer on without blocking and completes the finished ones. The engine calls it at
  // the start of each frame.
  void advance();
  // Requests not yet completed: running, waiting for their host's turn, or failed and not yet reported.
  std::size_t inFlight() const { return transfers_.size() + failedAtStart_.size() + waitingCount(); }
  // Requests running at once for the host of `url` (waiting ones not counted).
  int runningFor(const std::string& url) const;

  void onFrameBegin() override { advance(); }

 private:
  struct Transfer;
  struct Waiting;
  std::shared_ptr<HttpRequest> start(std::string url, const HttpForm* form, bool image, HttpCallback done);
  // Hands the transfer to curl; a transfer that cannot start goes to failedAtStart_.
  void launch(std::unique_ptr<Transfer> transfer, const HttpForm* form);
  // Starts waiting requests of hosts with a free slot, oldest first; drops cancelled ones into `finished`.
  void startWaiting(std::vector<std::unique_ptr<Transfer>>& finished);
  void complete(Transfer& transfer, int curlResult);
  void finish(std::unique_ptr<Transfer> transfer);
  std::size_t waitingCount() const;

  HttpSettings settings_;
  void* multi_ = nullptr;                                 // CURLM*, kept out of this header
  std::map<void*, std::unique_ptr<Transfer>> transfers_;  // by CURL* easy handle
  std::vector<std::unique_ptr<Transfer>> failedAtStart_;
  std::map<std::string, int> running_;                  // by host key
  std::map<std::string, std::deque<Waiting>> waiting_;  // by host key, in order of asking
};

}  // namespace rr
