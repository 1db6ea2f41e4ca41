// Loopback test server over cpp-httplib.
#include "tests/support/local_http_server.hpp"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace rr::test {

LocalHttpServer::LocalHttpServer(const std::filesystem::path& certificate,
                                 const std::filesystem::path& privateKey)
    : server_(std::make_unique<httplib::SSLServer>(certificate.c_str(), privateKey.c_str())), tls_(true) {
  if (!server_->is_valid()) throw std::runtime_error("test server: cannot load " + certificate.string());
}

void LocalHttpServer::start() {
  server_->set_logger([this](const httplib::Request& req, const httplib::Response& res) {
    std::lock_guard lock(mutex_);
    requests_.push_back({req.method, req.path, req.body, req.get_header_value("Content-Type"), res.status});
  });
  // A client that keeps its connection open would otherwise hold stop() for the default five seconds.
  server_->set_keep_alive_timeout(1);
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("test server: cannot bind a port on 127.0.0.1");
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // stop() only ends a server that is running; wait for it so that stop() can never be missed.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!server_->is_running()) {
    if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("test server: did not start");
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void LocalHttpServer::stop() {
  if (!thread_.joinable()) return;
  server_->stop();
  thread_.join();
}

std::string LocalHttpServer::url(std::string_view path) const {
  return (tls_ ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(port_) + std::string(path);
}

std::vector<LocalHttpServer::Request> LocalHttpServer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

int refusedPort() {
  // Bind an ephemeral port, then close it: nothing listens there until the system hands it out again.
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) throw std::runtime_error("refusedPort: no socket");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    close(fd);
    throw std::runtime_error("refusedPort: cannot bind");
  }
  close(fd);
  return ntohs(address.sin_port);
}

}  // namespace rr::test
