// Reports against a publisher server that goes wrong in each way it can (refuses, holds connections,
// answers garbage, a page, slowly, 50 MB, 7 MB of JSON, deep JSON, a forged log line): frames go on while
// the server holds a connection, every request calls back once, every failure is logged once, and what the
// answers put into the log is bounded and inert.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "engine/json/json.hpp"
#include "engine/platform/http_client.hpp"
#include "sdk/services/orvo_game_analytics.hpp"
#include "tests/sdk/services/services_fixture.hpp"
#include "tests/support/fault_server.hpp"

namespace OrvoAdComponent {
namespace {

using rr::test::FaultServer;
using Fault = FaultServer::Fault;

class ServerFaultTest : public test::ServicesTest, public ::testing::WithParamInterface<FaultServer::Named> {
 protected:
  static constexpr int kReports = 3;  // level reports, logged as the SDK logs them
  static constexpr int kCalls = 3;    // requests whose callbacks are counted

  bool answeredWell() const { return GetParam().fault == Fault::Hang || GetParam().fault == Fault::Slow; }
  std::size_t reportOutcomes() const {
    return logs.count("上报关卡事件成功") + logs.count("上报关卡事件失败");
  }
};

TEST_P(ServerFaultTest, FramesGoOnAndEveryRequestEndsOnceInABoundedInertLog) {
  FaultServer faults(GetParam().fault);
  launchReporting();
  OrvoSettings::current().apiBaseUrl = faults.baseUrl();
  logs.clear();

  for (int i = 0; i < kReports; ++i) OrvoGameAnalytics::EventLevel(i + 1, "start");
  std::vector<int> calls(kCalls, 0);
  std::vector<bool> succeeded(kCalls, false);
  for (int i = 0; i < kCalls; ++i)
    OrvoGameAnalytics::connect(OrvoGameAnalytics::EVENT_URL(), rr::Json::object(),
                               [&calls, &succeeded, i](bool success, const std::string&) {
                                 ++calls[i];
                                 succeeded[i] = success;
                               });

  rr::HttpClient& http = engine.system<rr::HttpClient>();
  if (GetParam().fault == Fault::Hang) {
    // The server holds four connections (the cap for one host) and never lets go on its own.
    ASSERT_TRUE(waitFor([&] { return faults.holding() == 4; }));
    engine.runFrames(120);  // a frame that waited on the network would wait out the hold
    EXPECT_FALSE(faults.holdTimedOut());
    EXPECT_EQ(faults.holding(), 4) << "no more than the cap reach a server that holds them";
    EXPECT_EQ(http.inFlight(), static_cast<std::size_t>(kReports + kCalls));
    EXPECT_EQ(std::count(calls.begin(), calls.end(), 0), kCalls);
    faults.release();
  }
  ASSERT_TRUE(waitFor([&] {
    return reportOutcomes() == kReports &&
           std::all_of(calls.begin(), calls.end(), [](int n) { return n > 0; });
  }));
  engine.runFrames(30);

  EXPECT_EQ(calls, std::vector<int>(kCalls, 1)) << "every request calls back exactly once";
  const bool transportFails = GetParam().fault == Fault::Refuse || GetParam().fault == Fault::HugeBody;
  EXPECT_EQ(std::count(succeeded.begin(), succeeded.end(), true), transportFails ? 0 : kCalls);
  EXPECT_EQ(logs.count("上报关卡事件失败"), answeredWell() ? 0u : static_cast<std::size_t>(kReports))
      << "every failure is logged once";
  EXPECT_EQ(logs.count("上报关卡事件成功"), answeredWell() ? static_cast<std::size_t>(kReports) : 0u);

  std::size_t bytes = 0;
  for (const rr::log::Line& line : logs.lines()) {
    bytes += line.text.size();
    EXPECT_LE(line.text.size(), OrvoUtils::kLogLineLimit + 64) << line.text.substr(0, 120);
    EXPECT_EQ(line.text.find_first_of("\n\r\x1b"), std::string::npos) << line.text.substr(0, 120);
  }
  EXPECT_LE(bytes / (kReports + kCalls), 4096u) << "log bytes per answer";
  EXPECT_FALSE(logs.contains("critical FORGED \x1b"));
  // Nothing the SDK keeps grows with the answers.
  EXPECT_LE(OrvoUtils::logArray.size(), OrvoUtils::maxBufferedLogs);
  std::size_t buffered = 0;
  for (const std::string& line : OrvoUtils::logArray) buffered += line.size();
  EXPECT_LE(buffered, OrvoUtils::maxBufferedLogs * (OrvoUtils::kLogLineLimit + 64));
  EXPECT_EQ(http.inFlight(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Faults, ServerFaultTest, ::testing::ValuesIn(FaultServer::all()),
                         [](const ::testing::TestParamInfo<FaultServer::Named>& info) {
                           std::string name;
                           for (char c : std::string(info.param.name))
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           return name;
                         });

}  // namespace
}  // namespace OrvoAdComponent
