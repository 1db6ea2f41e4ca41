// SDK setters and commands for QA scripts.
#include "app/qa_sdk_commands.hpp"

#include <charconv>
#include <memory>
#include <optional>
#include <string>

#include "app/qa_runner.hpp"
#include "engine/json/json.hpp"
#include "engine/json/json_text.hpp"
#include "engine/log/format.hpp"
#include "engine/platform/java_bridge.hpp"
#include "sdk/ads/orvo_ad_manager.hpp"
#include "sdk/core/host_simulator.hpp"
#include "sdk/orvo_utils.hpp"

namespace rr::qa {
namespace {

// A JSON value when the text is one (30, true, [0, 5], "text"), else the text as a JSON string.
Json configValue(const std::string& text) {
  if (std::optional<Json> parsed = tryParseJson(text)) return *parsed;
  return Json(text);
}

std::optional<int> location(const std::string& text) {
  int v = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return v;
}

// The simulated Java side's recorded calls as "method(args)" separated by "; ", oldest first; empty when
// no simulator answers for the class (not Android, or its class left out).
std::string hostCalls() {
  auto simulator = std::dynamic_pointer_cast<OrvoAdComponent::HostSimulator>(
      JavaBridge::find(OrvoAdComponent::HostSimulator::kClassName));
  std::string out;
  if (!simulator) return out;
  for (const OrvoAdComponent::HostSimulator::Call& call : simulator->calls())
    out += (out.empty() ? "" : "; ") + call.method + describeArgs(call.args);
  return out;
}

const char* const kAdUsage = "usage: ad interstitial LOCATION | ad banner LOCATION | ad video";

}  // namespace

void addSdkCommands(ScriptRunner& runner) {
  using OrvoAdComponent::OrvoUtils;
  // A key of the active configuration that the SDK's getters read, as a server configuration would set it.
  runner.addSetter("sdkconfig", [](const std::string& key, const std::string& value) {
    if (!OrvoUtils::configJsonData || !OrvoUtils::configJsonData->is_object())
      return std::string("the SDK has no active configuration yet");
    (*OrvoUtils::configJsonData)[key] = configValue(value);
    return std::string();
  });
  runner.addQuery(
      "host", [](const std::string&) { return std::optional<std::string>(hostCalls()); },
      [](const std::string& field) { return field == "calls"; });
  runner.addCommand("ad", {[](const Line& l) {
                             const bool located =
                                 !l.words.empty() && (l.words[0] == "interstitial" || l.words[0] == "banner");
                             if (located && l.words.size() == 2 && location(l.words[1])) return;
                             if (!located && l.words.size() == 1 && l.words[0] == "video") return;
                             throw ScriptError(kAdUsage);
                           },
                           [](const Line& l, ScriptRunner&) {
                             if (!OrvoUtils::adManager) return std::string("the SDK has no ad manager");
                             OrvoAdComponent::OrvoAdManager& ads = *OrvoUtils::adManager;
                             if (l.words[0] == "interstitial")
                               ads.showIntersititialAd(*location(l.words[1]));
                             else if (l.words[0] == "banner")
                               ads.showBannerAd(*location(l.words[1]));
                             else
                               ads.showReardVideoAd(nullptr);
                             return std::string();
                           }});
}

}  // namespace rr::qa
