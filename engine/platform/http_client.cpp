// HTTP transfers on one curl multi handle, stepped from the frame loop.
#include "engine/platform/http_client.hpp"

#include <curl/curl.h>
#include <cmath>

#include <cctype>
#include <exception>
#include <iterator>

#include "engine/log/format.hpp"
#include "engine/log/log.hpp"
#include "engine/platform/image_probe.hpp"

namespace rr {
namespace {

// Runs HTTP requests without blocking by stepping one curl multi handle from advance(), with a cap
// on simultaneous transfers per host. start() launches a transfer, queues it in waiting_ or puts
// it in failedAtStart_. advance() then removes cancelled transfers, steps curl, evaluates results,
// fills freed slots and finally runs callbacks. A Transfer moves between these stages by
// unique_ptr, so its address stays valid for curl, while its HttpRequest is shared with the
// caller. Nothing here locks, so all calls belong on one thread.
void initCurlOnce() {
  // The static runs the global initialisation once and keeps its result; after a failure each new
  // client logs the error again.
  static const bool initialised = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
  if (!initialised) log::error("HTTP: libcurl could not be initialised; every request will fail");
}

// A field "a b" with value "1&2" becomes "a%20b=1%262", so separators inside the texts cannot
// split fields.
std::string encodeForm(CURL* easy, const HttpForm& form) {
  std::string body;
  auto escape = [easy](const std::string& text) {
    char* escaped = curl_easy_escape(easy, text.data(), static_cast<int>(text.size()));
    // curl returns null when it cannot escape, and the text then becomes empty; curl_free accepts
    // null.
    std::string out = escaped ? escaped : "";
    curl_free(escaped);
    return out;
  };
  for (const auto& [name, value] : form.fields()) {
    if (!body.empty()) body += '&';
    body += escape(name) + '=' + escape(value);
  }
  return body;
}

long milliseconds(double seconds) { return seconds > 0 ? std::lround(seconds * 1000.0) : 0; }

// "scheme://host:port" in lower case (the port made explicit), or the URL itself when it does not parse
// (such a request fails when it starts).
std::string hostKey(const std::string& url) {
  CURLU* parsed = curl_url();
  std::string key = url;
  if (parsed && curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
    // All three start as null because the chain of calls below can stop early, and each is freed
    // in any case.
    char *scheme = nullptr, *host = nullptr, *port = nullptr;
    if (curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK) {
      // With the port explicit, an https URL without a port and one with ":443" share the same
      // slots and queue.
      key = format("{}://{}:{}", scheme, host, port);
      for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    curl_free(scheme);
    curl_free(host);
    curl_free(port);
  }
  curl_url_cleanup(parsed);
  return key;
}

}  // namespace

// Everything curl points to while a request runs: the error buffer, the header list and the target
// of the callbacks. It must therefore outlive its easy handle's use.
struct HttpClient::Transfer {
  std::shared_ptr<HttpRequest> request;
  HttpCallback callback;
  std::string host;  // hostKey of the URL
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  bool image = false;
  // Copied from the settings when the request is made, so later changes do not affect it.
  std::size_t limit = 0;
  bool overLimit = false;
  std::string statusLine;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  // The easy handle goes first because it still refers to the header list. It must already have
  // been removed from the multi handle.
  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
  }

  static size_t onBody(char* data, size_t size, size_t count, void* self) {
    auto& t = *static_cast<Transfer*>(self);
    std::string& body = t.request->response_.body;
    std::size_t n = size * count;
    // Counts bytes as they arrive, so the limit also holds when the answer declares no length.
    // With a limit of 8388608 and 8388600 bytes held, 8 more fit and 9 stop the transfer.
    if (body.size() + n > t.limit) {
      t.overLimit = true;
      return 0;  // makes curl stop with a write error
    }
    body.append(data, n);
    return n;
  }

  static size_t onHeader(char* data, size_t size, size_t count, void* self) {
    auto& t = *static_cast<Transfer*>(self);
    std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) {
      while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' '))
        line.remove_suffix(1);
      t.statusLine = line;  // the last one wins: redirects and "100 Continue" come first
    }
    // Any other count would make curl abort the transfer.
    return size * count;
  }
};

struct HttpClient::Waiting {
  std::unique_ptr<Transfer> transfer;
  // An own copy, because the caller's form need only live until postForm returns; empty for a GET.
  std::optional<HttpForm> form;
};

HttpClient::HttpClient() {
  initCurlOnce();
  multi_ = curl_multi_init();
}

// Ends running and waiting requests without calling their callbacks. Callers may still hold the
// requests, so these are marked done with an error. Easy handles leave the multi handle before
// they are destroyed, and the multi handle is cleaned up last.
HttpClient::~HttpClient() {
  auto* multi = static_cast<CURLM*>(multi_);
  for (auto& [easy, transfer] : transfers_) {
    curl_multi_remove_handle(multi, transfer->easy);
    transfer->request->response_.error = "cancelled: the engine stopped";
    transfer->request->done_ = true;
  }
  transfers_.clear();
  for (auto& [host, queue] : waiting_)
    for (Waiting& w : queue) {
      w.transfer->request->response_.error = "cancelled: the engine stopped";
      w.transfer->request->done_ = true;
    }
  waiting_.clear();
  if (multi) curl_multi_cleanup(multi);
}

std::size_t HttpClient::waitingCount() const {
  std::size_t n = 0;
  for (const auto& [host, queue] : waiting_) n += queue.size();
  return n;
}

int HttpClient::runningFor(const std::string& url) const {
  // Uses find because operator[] would add an entry for a host that was merely asked about.
  auto it = running_.find(hostKey(url));
  return it == running_.end() ? 0 : it->second;
}

HttpClient& HttpClient::current() { return Engine::current().system<HttpClient>(); }

std::shared_ptr<HttpRequest> HttpClient::get(std::string url, HttpCallback done) {
  return start(std::move(url), nullptr, false, std::move(done));
}

std::shared_ptr<HttpRequest> HttpClient::postForm(std::string url, const HttpForm& form, HttpCallback done) {
  return start(std::move(url), &form, false, std::move(done));
}

std::shared_ptr<HttpRequest> HttpClient::getImage(std::string url, HttpCallback done) {
  return start(std::move(url), nullptr, true, std::move(done));
}

std::shared_ptr<HttpRequest> HttpClient::start(std::string url, const HttpForm* form, bool image,
                                               HttpCallback done) {
  auto transfer = std::make_unique<Transfer>();
  transfer->request = std::make_shared<HttpRequest>(std::move(url));
  transfer->callback = std::move(done);
  transfer->image = image;
  transfer->limit = image ? settings_.maxImageBytes : settings_.maxBodyBytes;
  transfer->host = hostKey(transfer->request->url());
  // Keeps a reference for the return value, since the transfer itself is moved away below.
  std::shared_ptr<HttpRequest> request = transfer->request;

  std::deque<Waiting>& queue = waiting_[transfer->host];
  // The queue must be empty too, or a new request could overtake older ones, for instance just
  // after the limit was raised.
  if (running_[transfer->host] < settings_.maxRequestsPerHost && queue.empty()) {
    launch(std::move(transfer), form);
    return request;
  }
  if (queue.size() >= settings_.maxWaitingPerHost) {
    request->response_.error = format("too many requests for {}: {} are running and {} waiting",
                                      transfer->host, running_[transfer->host], queue.size());
    // Reported by the next advance(), which keeps the callback from running inside this call.
    failedAtStart_.push_back(std::move(transfer));
    return request;
  }
  queue.push_back(Waiting{std::move(transfer), form ? std::optional<HttpForm>(*form) : std::nullopt});
  return request;
}

// Takes ownership in every case: the transfer ends up in transfers_ or in failedAtStart_. A null
// form makes a GET.
void HttpClient::launch(std::unique_ptr<Transfer> transfer, const HttpForm* form) {
  std::shared_ptr<HttpRequest> request = transfer->request;
  CURL* easy = multi_ ? curl_easy_init() : nullptr;
  if (!easy) {
    request->response_.error = "HTTP client unavailable: libcurl could not create a transfer";
    failedAtStart_.push_back(std::move(transfer));
    return;
  }
  transfer->easy = easy;
  curl_easy_setopt(easy, CURLOPT_URL, request->url().c_str());
  curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
  // Only the web: a data file must never make us read local files or speak other protocols.
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(settings_.maxRedirects));
  // Checks that the certificate chain is trusted; the next option, with 2, checks that the
  // certificate names the requested host.
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!settings_.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, settings_.caFile.c_str());
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, milliseconds(settings_.connectTimeoutSeconds));
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, milliseconds(settings_.timeoutSeconds));
  // Keeps curl from using signals for its time-outs, which would disturb a process with several
  // threads.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  // Lets curl refuse an answer by its declared length before reading it; onBody covers those that
  // declare none.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer->limit));
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "railroller");
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
  if (form) {
    std::string body = encodeForm(easy, *form);
    // The size has to be set before COPYPOSTFIELDS, which uses it to know how much to copy. The
    // copy is needed because body ends with this block.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, body.c_str());
    // Servers that do not answer "Expect: 100-continue" would otherwise cost a second per large form.
    transfer->headers = curl_slist_append(transfer->headers, "Expect:");
    transfer->headers =
        curl_slist_append(transfer->headers, "Content-Type: application/x-www-form-urlencoded");
    // curl keeps only the pointer, so the list stays in the transfer until the handle is gone.
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
  }
  if (CURLMcode rc = curl_multi_add_handle(static_cast<CURLM*>(multi_), easy); rc != CURLM_OK) {
    request->response_.error = format("HTTP client: cannot start the transfer: {}", curl_multi_strerror(rc));
    failedAtStart_.push_back(std::move(transfer));
    return;
  }
  // Counted only once curl has accepted the transfer, so a failed start never holds a slot. This
  // must precede the move below, which empties transfer.
  ++running_[transfer->host];
  transfers_.emplace(easy, std::move(transfer));
}

void HttpClient::startWaiting(std::vector<std::unique_ptr<Transfer>>& finished) {
  for (auto it = waiting_.begin(); it != waiting_.end();) {
    std::deque<Waiting>& queue = it->second;
    for (auto w = queue.begin(); w != queue.end();) {
      // Cancelled requests leave from anywhere in the queue first, so none of them is launched or
      // takes a slot.
      if (w->transfer->request->cancelled()) {
        finished.push_back(std::move(w->transfer));
        w = queue.erase(w);
      } else {
        ++w;
      }
    }
    // A failed launch does not raise the running count, so the loop simply tries the next one; it
    // ends because each round removes an entry.
    while (!queue.empty() && running_[it->first] < settings_.maxRequestsPerHost) {
      Waiting next = std::move(queue.front());
      queue.pop_front();
      launch(std::move(next.transfer), next.form ? &*next.form : nullptr);
    }
    // Has to come before the erase below, which destroys the key that it->first refers to.
    if (queue.empty() && running_[it->first] == 0) running_.erase(it->first);
    it = queue.empty() ? waiting_.erase(it) : std::next(it);
  }
}

void HttpClient::advance() {
  std::vector<std::unique_ptr<Transfer>> finished = std::move(failedAtStart_);
  // A moved-from vector has no guaranteed content, so it is emptied explicitly. Launches that fail
  // later in this call land here and are reported by the next advance().
  failedAtStart_.clear();
  auto* multi = static_cast<CURLM*>(multi_);
  if (multi && !transfers_.empty()) {
    // Cancelled transfers are taken out before curl is stepped, so they receive no further data
    // and their slots can be reused in this same call.
    for (auto it = transfers_.begin(); it != transfers_.end();) {
      if (it->second->request->cancelled()) {
        curl_multi_remove_handle(multi, it->second->easy);
        --running_[it->second->host];
        finished.push_back(std::move(it->second));
        it = transfers_.erase(it);
      } else {
        ++it;
      }
    }
    int running = 0;
    curl_multi_perform(multi, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
      if (message->msg != CURLMSG_DONE) continue;
      auto it = transfers_.find(message->easy_handle);
      if (it == transfers_.end()) continue;
      // Read before the handle is removed, because removal invalidates the message.
      CURLcode result = message->data.result;
      curl_multi_remove_handle(multi, it->second->easy);
      std::unique_ptr<Transfer> transfer = std::move(it->second);
      transfers_.erase(it);
      --running_[transfer->host];
      // Needs the easy handle alive to read the status, so it runs before finish() destroys the
      // transfer.
      complete(*transfer, result);
      finished.push_back(std::move(transfer));
    }
  }
  // Freed slots go to the requests that asked first, before any callback can ask for more.
  startWaiting(finished);
  // Callbacks run last: they may start new requests.
  for (auto& transfer : finished) finish(std::move(transfer));
}

void HttpClient::complete(Transfer& transfer, int curlResult) {
  HttpResponse& response = transfer.request->response_;
  curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &response.status);
  auto result = static_cast<CURLcode>(curlResult);
  // Tested first because a stop by onBody reaches us as a plain write error, which would hide the
  // real reason.
  if (transfer.overLimit || result == CURLE_FILESIZE_EXCEEDED) {
    response.error = format("the answer is larger than the limit of {} bytes", transfer.limit);
  } else if (result != CURLE_OK) {
    // The buffer holds the more specific text but can be empty, and then the general text for the
    // code is used.
    response.error = transfer.errorBuffer[0] ? transfer.errorBuffer : curl_easy_strerror(result);
  } else if (response.status >= 400) {
    response.error =
        transfer.statusLine.empty() ? format("HTTP error {}", response.status) : transfer.statusLine;
  }
  if (!response.error.empty() || !transfer.image) return;

  // Reads the size before decoding, so an oversized picture is refused without allocating its
  // pixels. With a limit of 8192, 8192x8192 passes and 8193x10 does not. When no size is found,
  // decodeImage decides.
  if (auto size = probeImageSize(response.body);
      size && (size->width > settings_.maxImageSide || size->height > settings_.maxImageSide)) {
    response.error = format("the image is {}x{} pixels, over the limit of {} per side", size->width,
                            size->height, settings_.maxImageSide);
    return;
  }
  std::string reason;
  response.image = decodeImage(response.body, &reason);
  if (!response.image) response.error = format("the image could not be decoded: {}", reason);
}

// Owns the transfer until it returns, which keeps the request and the response valid throughout
// the callback.
void HttpClient::finish(std::unique_ptr<Transfer> transfer) {
  HttpRequest& request = *transfer->request;
  // An error set earlier is kept, since it says more than the cancellation.
  if (request.cancelled() && request.response_.error.empty()) request.response_.error = "cancelled";
  // Set before the callback, so code run from it already sees the request as done.
  request.done_ = true;
  if (request.cancelled() || !transfer->callback) return;
  // An exception is logged here so that the other finished requests are still completed.
  try {
    transfer->callback(request.response_);
  } catch (const std::exception& e) {
    log::error(format("HTTP: the completion callback of {} failed: {}", request.url(), e.what()));
  }
}

}  // namespace rr
