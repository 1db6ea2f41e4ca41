// The simulated Java side: method table, recorded calls, delayed answers.
#include "sdk/core/host_simulator.hpp"

#include <algorithm>

#include "engine/assets/resources.hpp"
#include "engine/core/engine.hpp"
#include "engine/json/json.hpp"
#include "engine/log/format.hpp"
#include "engine/log/log.hpp"
#include "engine/platform/host_messages.hpp"
#include "sdk/core/pelo_ad_enums.hpp"
#include "sdk/core/simulator_settings.hpp"

namespace OrvoAdComponent {
namespace {
using K = rr::JavaKind;
using Signature = rr::JavaClassHost::Signature;

// Methods whose whole effect on a phone is on the phone's screen or servers: here they are recorded and
// logged.
struct PlainMethod {
  const char* name;
  std::vector<Signature> signatures;
};

const std::vector<PlainMethod>& plainMethods() {
  // Each entry lists the accepted overloads, one inner list of argument kinds per overload. {{}}
  // is therefore one overload without arguments, and eventLevel accepts two or three.
  static const std::vector<PlainMethod> table = {
      {"hideBanner", {{K::String}}},
      {"showInterstitial", {{}}},
      {"showFullScreenVideo", {{}}},
      {"showNativeIcon", {{K::String}}},
      {"hideNativeIcon", {{}}},
      {"eventLevel", {{K::Int, K::String}, {K::Int, K::String, K::String}}},
      {"eventLevelDuration", {{K::Int, K::String, K::Long}, {K::Int, K::String, K::Long, K::String}}},
      {"eventWithName", {{K::String}}},
      {"eventWithNameAndstringValue", {{K::String, K::String}}},
      {"eventWithNameAndIntValue", {{K::String, K::Float}}},
      {"eventWithNameAndJsonValue", {{K::String, K::String}}},
      {"showNativeMoreGame", {{}}},
      {"showPrivacyAgreement", {{}}},
      {"jumpToHp", {{}}},
      {"showRealNameAuthPanel", {{K::String}}},
      {"vibrateToTime", {{K::Int}}},
  };
  return table;
}
}  // namespace

// Fills the method table. Methods from plainMethods() are only recorded; the four defined after
// them also act. Each handler records first, so the call is in calls() before any answer or
// message goes out.
HostSimulator::HostSimulator() : rr::JavaClassHost(kClassName) {
  for (const PlainMethod& m : plainMethods())
    defineVoid(m.name, m.signatures,
               [this, name = std::string(m.name)](const JavaArgs& args) { record(name, args); });
  defineText("getLocalConfig", {{}}, [this](const JavaArgs& args) {
    record("getLocalConfig", args);
    return localConfig();
  });
  defineVoid("showBanner", {{K::String}}, [this](const JavaArgs& args) {
    record("showBanner", args);
    reportBannerShown();
  });
  defineVoid("showVideo", {{}}, [this](const JavaArgs& args) {
    record("showVideo", args);
    playVideo();
  });
  defineVoid("gameExit", {{}}, [this](const JavaArgs& args) {
    record("gameExit", args);
    // Without an engine the exit is only recorded.
    if (rr::Engine::exists()) rr::Engine::current().requestQuit();
  });
}

std::shared_ptr<HostSimulator> HostSimulator::install() {
  auto simulator = std::make_shared<HostSimulator>();
  // The settings are read once, here. A later change to them does not reach this simulator; the
  // setters do.
  simulator->setVideoOutcome(simulatedVideoOutcome(OrvoSettings::current()));
  simulator->setBannerHeight(simulatedBannerHeight(OrvoSettings::current()));
  rr::JavaBridge::registerClass(simulator);
  return simulator;
}

// Returns copies, so the result survives clearCalls() and trimming, but it covers only the calls
// still kept.
std::vector<HostSimulator::Call> HostSimulator::callsTo(std::string_view method) const {
  std::vector<Call> out;
  std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(out),
               [&](const Call& c) { return c.method == method; });
  return out;
}

// At 10000 calls the oldest 1000 go before the new one is added, leaving 9001. Dropping a tenth at
// once avoids shifting the whole vector on every call, but it also moves positions, so an index
// into calls() does not stay valid over a long run.
void HostSimulator::record(std::string_view method, const JavaArgs& args) {
  // A long run (refresh timers, a report per level) keeps only the newest calls.
  if (calls_.size() >= kMaxCalls) calls_.erase(calls_.begin(), calls_.begin() + kMaxCalls / 10);
  calls_.push_back({std::string(method), args});
  rr::log::info(rr::format("host {}: {}{}", kClassName, method, rr::describeArgs(args)));
}

// Needs a running engine, whose resources it reads. The path is looked up on each call, so
// setLocalConfigPath takes effect from the next one. A missing file gives nullopt and an error
// line, which keeps it distinct from a file with empty text.
std::optional<std::string> HostSimulator::localConfig() const {
  rr::Resources& resources = rr::Engine::current().resources();
  auto asset = resources.load<rr::TextAsset>(localConfigPath_);
  if (!asset) {
    rr::log::error(rr::format("host {}: getLocalConfig: no data file for '{}' below {}", kClassName,
                              localConfigPath_, resources.dataRoot().string()));
    return std::nullopt;
  }
  return asset->text;
}

// The answer is built now and only its delivery is delayed, so setVideoOutcome does not alter a
// video already playing. With the defaults, {"code":1,"msg":"reward granted"} reaches the
// "OrvoUtils" object after one second. Each call sends its own answer, so two overlapping videos
// give two.
void HostSimulator::playVideo() {
  rr::Json answer = {{"code", video_.code}, {"msg", video_.msg}};
  rr::HostMessages::current().send(messageTarget_, "rewardVideoAdCallBack", answer.dump(),
                                   video_.delaySeconds);
}

}  // namespace OrvoAdComponent

namespace OrvoAdComponent {

// A network's banner reports itself shown with its height, which lifts the buttons the game asks to lift.
void HostSimulator::reportBannerShown() {
  // The enums travel as plain numbers, since the message is JSON text and adShowListener takes
  // both as int.
  rr::Json report = {{"adType", static_cast<int>(PeloAdType::BANNER)},
                     {"status", static_cast<int>(PeloAdStatus::SHOW_SUCCESS)}};
  // Leaving the key out tells the receiver that no height is known, which a height of 0 would not.
  // After setBannerHeight(200) the report carries 200 as "height".
  if (bannerHeight_) report["height"] = *bannerHeight_;
  rr::HostMessages::current().send(messageTarget_, "onShowCallBack", report.dump(), 0);
}

}  // namespace OrvoAdComponent
