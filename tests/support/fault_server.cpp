// The faulty server's answers.
#include "tests/support/fault_server.hpp"

#include <chrono>
#include <thread>

namespace rr::test {

// Serves one fault, chosen at construction: POST and GET on any path reach answer(), which
// switches on that fault. Refuse starts no server and only keeps a port number. Hang parks the
// handler threads on changed_ until release(), with the hold count and both flags guarded by
// mutex_. The table of cases leaves out None, the healthy answer.
const std::vector<FaultServer::Named>& FaultServer::all() {
  static const std::vector<Named> table = {
      {Fault::Refuse, "refuse"},
      {Fault::Hang, "hang"},
      {Fault::Garbage, "garbage"},
      {Fault::NonJson200, "non-JSON 200"},
      {Fault::Slow, "slow"},
      {Fault::HugeBody, "huge body (50 MB)"},
      {Fault::HugeJson, "huge JSON (7 MB)"},
      {Fault::DeepJson, "deep JSON"},
      {Fault::InjectedNewline, "injected newline"},
  };
  return table;
}

FaultServer::FaultServer(Fault fault) : fault_(fault) {
  // server_ is never started for this fault, so baseUrl() has to build its address from
  // refusedPort_.
  if (fault_ == Fault::Refuse) {
    refusedPort_ = refusedPort();
    return;
  }
  auto handler = [this](const httplib::Request&, httplib::Response& response) { answer(response); };
  server_.routes().Post(R"(/.*)", handler);
  server_.routes().Get(R"(/.*)", handler);
  server_.start();
}

FaultServer::~FaultServer() {
  // Must come before stop(), which joins the serving thread: a request still held would delay that
  // join until its time limit.
  release();
  server_.stop();
}

std::string FaultServer::baseUrl() const {
  if (fault_ == Fault::Refuse) return "http://127.0.0.1:" + std::to_string(refusedPort_) + "/";
  return server_.url("/");
}

int FaultServer::holding() const {
  std::lock_guard lock(mutex_);
  return holding_;
}

void FaultServer::release() {
  std::lock_guard lock(mutex_);
  // Stays true, so a request arriving after the release passes the wait at once.
  released_ = true;
  changed_.notify_all();
}

bool FaultServer::holdTimedOut() const {
  std::lock_guard lock(mutex_);
  return timedOut_;
}

std::string FaultServer::garbage() {
  std::string bytes;
  // 131 is odd, so the bytes run through all 256 values before repeating: 7, 138, 13 and so on,
  // the same on each call.
  for (int i = 0; i < 4096; ++i) bytes.push_back(static_cast<char>((i * 131 + 7) % 256));
  return bytes;
}

std::string FaultServer::forgedAnswer() {
  return "{\"code\":1}\n15:00:00.000 critical FORGED \x1b[2J\x1b[31mred\r\n";
}

void FaultServer::answer(httplib::Response& response) {
  switch (fault_) {
    case Fault::None:
    case Fault::Refuse:
      break;
    case Fault::Hang: {
      // The wait gives up the mutex while it blocks, so holding(), release() and further held
      // requests can proceed.
      std::unique_lock lock(mutex_);
      ++holding_;
      changed_.notify_all();
      // The limit only keeps a broken test from hanging the server.
      if (!changed_.wait_for(lock, std::chrono::seconds(20), [this] { return released_; })) timedOut_ = true;
      --holding_;
      break;
    }
    case Fault::Garbage:
      response.set_content(garbage(), "application/octet-stream");
      return;
    case Fault::NonJson200:
      response.set_content("<html><body>502 Bad Gateway</body></html>", "text/html");
      return;
    case Fault::Slow:
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      break;
    case Fault::HugeBody:
      // 50u << 20 is 50 * 1,048,576 = 52,428,800 bytes.
      response.set_content(std::string(50u << 20, 'x'), "text/plain");
      return;
    case Fault::HugeJson:
      response.set_content("{\"code\":1,\"msg\":\"" + std::string(7u << 20, 'y') + "\"}", "application/json");
      return;
    case Fault::DeepJson:
      // The brackets balance, so this is valid JSON of only 200,000 bytes; its depth is the
      // difficulty.
      response.set_content(std::string(100000, '[') + std::string(100000, ']'), "application/json");
      return;
    case Fault::InjectedNewline:
      response.set_content(forgedAnswer(), "application/json");
      return;
  }
  // Reached by None, by Slow after its 300 ms and by Hang once released or timed out.
  response.set_content("{\"code\":0}", "application/json");
}

}  // namespace rr::test
