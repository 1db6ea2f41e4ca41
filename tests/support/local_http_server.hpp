// An HTTP server on 127.0.0.1 for tests: add routes, start it, point clients at url(path).
#pragma once
#include <httplib.h>

#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace rr::test {

class LocalHttpServer {
 public:
  struct Request {
    std::string method;
    std::string path;
    std::string body;
    std::string contentType;
    int status = 0;  // what the server answered
  };

  LocalHttpServer() = default;
  ~LocalHttpServer() { stop(); }
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  // Add handlers here before start().
  httplib::Server& routes() { return server_; }

  // Binds a free port on 127.0.0.1 and serves on a thread; returns once it accepts connections.
  void start();
  void stop();

  int port() const { return port_; }
  std::string url(std::string_view path) const;

  // Every request answered so far, in order.
  std::vector<Request> requests() const;

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = -1;
  mutable std::mutex mutex_;
  std::vector<Request> requests_;
};

// A loopback port where nothing listens (connections are refused).
int refusedPort();

}  // namespace rr::test
