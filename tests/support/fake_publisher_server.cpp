// The fake publisher server over the loopback test server.
#include "tests/support/fake_publisher_server.hpp"

#include <algorithm>

#include "engine/image/image.hpp"

namespace rr::test {
namespace {

// Plays the publisher's server for tests: it takes form posts on four endpoints, records each one
// and answers with whatever the test has set up, and it serves privacy images by name. Handlers
// run on server threads while the test changes settings and reads records, so the shared state is
// guarded by mutex_. A post is decoded, recorded, held back for the configured delay and then
// answered. stop() cuts that delay short.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Decodes form text, where '+' means a space. A '%' without two hex digits after it is kept as it
// stands, so bad input is not an error.
std::string percentDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '+') {
      out.push_back(' ');
    } else if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
      // For example "%41" gives 4 * 16 + 1 = 65, the letter A.
      out.push_back(static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
      i += 2;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace

// Splits before decoding, so an encoded '&' or '=' inside a value does not cut it. Fields keep
// their order and repeated names are all kept.
std::vector<std::pair<std::string, std::string>> decodeForm(std::string_view body) {
  std::vector<std::pair<std::string, std::string>> fields;
  while (!body.empty()) {
    std::size_t end = body.find('&');
    // Without a further '&', end is npos and substr takes the whole rest.
    std::string_view pair = body.substr(0, end);
    body = end == std::string_view::npos ? std::string_view{} : body.substr(end + 1);
    // Skips the gaps left by "a=1&&b=2" or a trailing '&'.
    if (pair.empty()) continue;
    // Only the first '=' separates, so "a=b=c" is the field a with the value "b=c".
    std::size_t eq = pair.find('=');
    if (eq == std::string_view::npos)
      fields.emplace_back(percentDecode(pair), "");
    else
      fields.emplace_back(percentDecode(pair.substr(0, eq)), percentDecode(pair.substr(eq + 1)));
  }
  return fields;
}

FakePublisherServer::FakePublisherServer() {
  for (std::string_view endpoint : {kLogin, kLevel, kEvent, kAd}) {
    // The handler keeps its own copy of this string, since it runs long after the loop has ended.
    std::string name(endpoint);
    // Reading the body here lifts the library's 8 KB limit on form bodies: ad batches are larger.
    server_.routes().Post("/" + name, [this, name](const httplib::Request& req, httplib::Response& res,
                                                   const httplib::ContentReader& read) {
      std::string body;
      read([&body](const char* data, std::size_t length) {
        body.append(data, length);
        // Returning true asks for the next piece; false would break off the read.
        return true;
      });
      handleForm(name, req, body, res);
    });
  }
  // The group matches a single path segment, which is the name the image was added under.
  server_.routes().Get("/" + std::string(kPrivacyImages) + "([^/]+)",
                       [this](const httplib::Request& req, httplib::Response& res) {
                         res.set_header("Connection", "close");
                         if (!waitDelay()) return;
                         std::lock_guard lock(mutex_);
                         auto it = images_.find(req.matches[1]);
                         if (it == images_.end()) {
                           res.status = 404;
                           return;
                         }
                         res.set_content(it->second, "image/png");
                       });
}

// Stops the server while the members its handlers use still exist.
FakePublisherServer::~FakePublisherServer() { stop(); }

void FakePublisherServer::start() {
  {
    std::lock_guard lock(mutex_);
    // Cleared before the server runs, otherwise the first requests after a restart would be turned
    // away by waitDelay().
    stopped_ = false;
  }
  server_.start();
}

void FakePublisherServer::stop() {
  {
    std::lock_guard lock(mutex_);
    // The flag is set first, then the sleepers are woken, then the server is stopped, so that
    // stopping need not sit out a long delay. The lock is released before that because handlers
    // need it to finish.
    stopped_ = true;
  }
  stopping_.notify_all();
  server_.stop();
}

std::string FakePublisherServer::baseUrl() const { return server_.url("/"); }

void FakePublisherServer::setCode(int code) {
  std::lock_guard lock(mutex_);
  code_ = code;
  // A general code also drops the codes set for single endpoints, so call this one before the
  // other overload.
  codes_.clear();
}

void FakePublisherServer::setCode(std::string_view endpoint, int code) {
  std::lock_guard lock(mutex_);
  codes_.insert_or_assign(std::string(endpoint), code);
}

void FakePublisherServer::setRawAnswer(std::string_view endpoint, std::string body, int status) {
  std::lock_guard lock(mutex_);
  // A raw answer takes precedence over any code for the endpoint, and later setCode calls do not
  // remove it.
  rawAnswers_.insert_or_assign(std::string(endpoint), std::pair{std::move(body), status});
}

void FakePublisherServer::setLoginData(std::string jsonText) {
  std::lock_guard lock(mutex_);
  // The text is pasted into the answer unparsed, so it must be a complete JSON value.
  loginData_ = std::move(jsonText);
}

void FakePublisherServer::setDelay(std::chrono::milliseconds delay) {
  std::lock_guard lock(mutex_);
  delay_ = delay;
}

void FakePublisherServer::addPrivacyImage(const std::string& name, std::string bytes) {
  std::lock_guard lock(mutex_);
  images_.insert_or_assign(name, std::move(bytes));
}

// The colour is read as 0xRRGGBBAA: 0xFF0000FF fills the image with opaque red.
std::string FakePublisherServer::solidPng(int width, int height, unsigned rgba) {
  Image image;
  image.width = width;
  image.height = height;
  // Widened before multiplying, so the size is not computed in int, where it could overflow.
  image.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
    image.rgba[i] = static_cast<std::uint8_t>(rgba >> 24);
    image.rgba[i + 1] = static_cast<std::uint8_t>(rgba >> 16);
    image.rgba[i + 2] = static_cast<std::uint8_t>(rgba >> 8);
    image.rgba[i + 3] = static_cast<std::uint8_t>(rgba);
  }
  return encodePng(image);
}

// Returns false once the server is stopping, and the caller then gives up its normal answer. The
// wait releases mutex_, so other requests are still recorded and settings can change meanwhile. A
// delay changed during the wait applies to later requests only.
bool FakePublisherServer::waitDelay() {
  std::unique_lock lock(mutex_);
  if (delay_.count() > 0) stopping_.wait_for(lock, delay_, [this] { return stopped_; });
  return !stopped_;
}

void FakePublisherServer::handleForm(const std::string& endpoint, const httplib::Request& request,
                                     const std::string& body, httplib::Response& response) {
  // Clients keep no connection open, so stop() never waits for one to time out.
  response.set_header("Connection", "close");
  Received received;
  received.endpoint = endpoint;
  received.method = request.method;
  received.contentType = request.get_header_value("Content-Type");
  received.fields = decodeForm(body);
  for (const auto& [name, value] : received.fields)
    if (name == "data" && !received.data) received.data = value;
  {
    // Recorded before the answer goes out, so a client that has its answer always finds its request here.
    std::lock_guard lock(mutex_);
    received_.push_back(std::move(received));
  }
  // The lock above has ended by now, because waitDelay() takes the same mutex itself. The post
  // stays on record even when it gets this 503.
  if (!waitDelay()) {
    response.status = 503;
    return;
  }
  std::lock_guard lock(mutex_);
  if (auto raw = rawAnswers_.find(endpoint); raw != rawAnswers_.end()) {
    response.status = raw->second.second;
    response.set_content(raw->second.first, "text/plain");
    return;
  }
  // The endpoint's own code wins over the general one.
  auto found = codes_.find(endpoint);
  int code = found != codes_.end() ? found->second : code_;
  std::string answer = "{\"code\":" + std::to_string(code);
  // With code 0, login answers {"code":0,"data":...} and the other endpoints
  // {"code":0,"msg":"ok"}.
  answer += endpoint == kLogin ? ",\"data\":" + loginData_ + "}" : ",\"msg\":\"ok\"}";
  response.set_content(answer, "application/json");
}

std::vector<FakePublisherServer::Received> FakePublisherServer::received() const {
  std::lock_guard lock(mutex_);
  // Returns a copy, so the caller can go through it while more requests come in.
  return received_;
}

std::vector<FakePublisherServer::Received> FakePublisherServer::received(std::string_view endpoint) const {
  std::lock_guard lock(mutex_);
  std::vector<Received> out;
  for (const Received& r : received_)
    if (r.endpoint == endpoint) out.push_back(r);
  return out;
}

std::vector<std::string> FakePublisherServer::dataOf(std::string_view endpoint) const {
  std::vector<std::string> out;
  // received() does the locking, so the mutex must not be held here. A request without a data
  // field gives an empty string, which keeps one entry per request.
  for (const Received& r : received(endpoint)) out.push_back(r.data.value_or(""));
  return out;
}

std::size_t FakePublisherServer::count(std::string_view endpoint) const {
  std::lock_guard lock(mutex_);
  return static_cast<std::size_t>(std::count_if(received_.begin(), received_.end(),
                                                [&](const Received& r) { return r.endpoint == endpoint; }));
}

void FakePublisherServer::clearReceived() {
  std::lock_guard lock(mutex_);
  // Forgets the requests only; codes, raw answers, delay and images stay as set.
  received_.clear();
}

}  // namespace rr::test
