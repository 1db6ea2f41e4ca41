// A publisher server on 127.0.0.1 that goes wrong in one chosen way: it refuses
// connections, holds them without answering, answers garbage, a page that is
// not JSON, slowly, with a huge body, with deep JSON, or with an answer that
// carries a forged log line. Every form POST path is served the same way.
#pragma once
#include <condition_variable>
#include <mutex>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/local_http_server.hpp"

namespace rr::test {

class FaultServer {
 public:
  enum class Fault {
    None,
    Refuse,
    Hang,
    Garbage,
    NonJson200,
    Slow,
    HugeBody,
    HugeJson,
    DeepJson,
    InjectedNewline
  };
  struct Named {
    Fault fault;
    const char* name;
    friend void PrintTo(const Named& named, std::ostream* out) { *out << named.name; }
  };
  // Every fault with its name, for tables of cases.
  static const std::vector<Named>& all();

  explicit FaultServer(Fault fault);
  ~FaultServer();
  FaultServer(const FaultServer&) = delete;
  FaultServer& operator=(const FaultServer&) = delete;

  Fault fault() const { return fault_; }
  // "http://127.0.0.1:PORT/": where nothing listens for Refuse.
  std::string baseUrl() const;

  // Hang: requests the server holds right now, and the end of the hold (they
  // are then answered {"code":0}).
  int holding() const;
  void release();
  // Whether a hold ended by its own time limit instead of release(): a client
  // that waited on it.
  bool holdTimedOut() const;

  // The bodies it answers with, for the checks of a test.
  static std::string garbage();
  static std::string forgedAnswer();

 private:
  void answer(httplib::Response& response);

  Fault fault_;
  int refusedPort_ = 0;
  LocalHttpServer server_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  int holding_ = 0;
  bool released_ = false;
  bool timedOut_ = false;
};

}  // namespace rr::test
