// A stand-in for the publisher's API and file servers on 127.0.0.1: the log-in and report endpoints take a
// URL-encoded form with the field "data" and answer {"code": N}; privacy images are served as files.
#pragma once
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/local_http_server.hpp"

namespace rr::test {

class FakePublisherServer {
 public:
  static constexpr std::string_view kLogin = "as/login/v2";
  static constexpr std::string_view kLevel = "ae/glevel";
  static constexpr std::string_view kEvent = "ae/event";
  static constexpr std::string_view kAd = "ae/ad";
  static constexpr std::string_view kPrivacyImages = "file/privacy/kyx/privacyImg/";

  // One request as the server read it.
  struct Received {
    std::string endpoint;  // path without the leading "/", e.g. "ae/ad"
    std::string method;
    std::string contentType;
    std::vector<std::pair<std::string, std::string>> fields;  // decoded form fields, in order
    std::optional<std::string> data;                          // the decoded "data" field, when sent
  };

  FakePublisherServer();
  ~FakePublisherServer();
  FakePublisherServer(const FakePublisherServer&) = delete;
  FakePublisherServer& operator=(const FakePublisherServer&) = delete;

  // Binds a free port and serves on a thread.
  void start();
  void stop();

  // "http://127.0.0.1:PORT/": the base URL that the endpoint paths follow.
  std::string baseUrl() const;
  std::string url(std::string_view endpoint) const { return baseUrl() + std::string(endpoint); }

  // The "code" of every answer (default 0), or of one endpoint's answers.
  void setCode(int code);
  void setCode(std::string_view endpoint, int code);
  // Answers the endpoint with exactly this body and status instead of a JSON object with "code".
  void setRawAnswer(std::string_view endpoint, std::string body, int status = 200);
  // The "data" member of the log-in answer, as JSON text (default {}).
  void setLoginData(std::string jsonText);
  // Every answer waits this long first (a slow server); stop() cuts the wait short.
  void setDelay(std::chrono::milliseconds delay);
  // A file under kPrivacyImages: GET baseUrl() + kPrivacyImages + name answers these bytes.
  void addPrivacyImage(const std::string& name, std::string bytes);
  // A PNG of one colour (RGBA), for addPrivacyImage.
  static std::string solidPng(int width, int height, unsigned rgba);

  // The form requests answered or being answered, in arrival order (file downloads are not listed).
  std::vector<Received> received() const;
  std::vector<Received> received(std::string_view endpoint) const;
  // The decoded "data" fields of one endpoint's requests, in order.
  std::vector<std::string> dataOf(std::string_view endpoint) const;
  std::size_t count(std::string_view endpoint) const;
  void clearReceived();

 private:
  void handleForm(const std::string& endpoint, const httplib::Request& request, const std::string& body,
                  httplib::Response& response);
  bool waitDelay();

  LocalHttpServer server_;
  mutable std::mutex mutex_;
  std::condition_variable stopping_;
  bool stopped_ = false;
  int code_ = 0;
  std::map<std::string, int, std::less<>> codes_;
  std::map<std::string, std::pair<std::string, int>, std::less<>> rawAnswers_;
  std::string loginData_ = "{}";
  std::chrono::milliseconds delay_{0};
  std::map<std::string, std::string> images_;
  std::vector<Received> received_;
};

// Decodes an application/x-www-form-urlencoded body into its fields, in order.
std::vector<std::pair<std::string, std::string>> decodeForm(std::string_view body);

}  // namespace rr::test
