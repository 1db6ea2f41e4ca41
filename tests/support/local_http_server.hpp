// An HTTP server on 127.0.0.1 for tests: add routes, start it, point clients at url(path).
#pragma once
#include <httplib.h>

#include <filesystem>
#include <memory>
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

  LocalHttpServer() : server_(std::make_unique<httplib::Server>()) {}
  // An HTTPS server with this certificate and private key (PEM files).
  LocalHttpServer(const std::filesystem::path& certificate, const std::filesystem::path& privateKey);
  ~LocalHttpServer() { stop(); }
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  // Add handlers here before start().
  httplib::Server& routes() { return *server_; }

  // Binds a free port on 127.0.0.1 and serves on a thread; returns once it accepts connections.
  void start();
  void stop();

  int port() const { return port_; }
  // "http://127.0.0.1:PORT" (or https) followed by the path.
  std::string url(std::string_view path) const;

  // Every request answered so far, in order.
  std::vector<Request> requests() const;

 private:
  std::unique_ptr<httplib::Server> server_;
  bool tls_ = false;
  std::thread thread_;
  int port_ = -1;
  mutable std::mutex mutex_;
  std::vector<Request> requests_;
};

// A loopback port where nothing listens (connections are refused).
int refusedPort();

}  // namespace rr::test
