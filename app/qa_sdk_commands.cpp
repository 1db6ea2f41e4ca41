// SDK setters and commands for QA scripts.
#include "app/qa_sdk_commands.hpp"

#include <memory>
#include <optional>
#include <string>

#include "app/qa_runner.hpp"
#include "app/qa_ui_commands.hpp"
#include "app/qa_ui_nodes.hpp"
#include "app/sdk_covers.hpp"
#include "engine/core/engine.hpp"
#include "engine/json/json.hpp"
#include "engine/json/json_text.hpp"
#include "engine/log/format.hpp"
#include "engine/log/log.hpp"
#include "engine/platform/java_bridge.hpp"
#include "engine/text/number_text.hpp"
#include "engine/time/time.hpp"
#include "sdk/ads/orvo_ad_manager.hpp"
#include "sdk/core/ad_decision_trail.hpp"
#include "sdk/core/host_simulator.hpp"
#include "sdk/orvo_utils.hpp"
#include "sdk/panels/native_ad_views.hpp"

namespace rr::qa {
namespace {

// A JSON value when the text is one (30, true, [0, 5], "text"), else the text as a JSON string.
Json configValue(const std::string& text) {
  if (std::optional<Json> parsed = tryParseJson(text)) return *parsed;
  return Json(text);
}

std::optional<int> location(const std::string& text) { return rr::text::parseInt32(text); }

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

// Runs frames until no SDK view covers the screen, tapping each one's close button as soon as it can be
// tapped; at most kDismissSeconds of unscaled time.
constexpr float kDismissSeconds = 10;

std::string dismissAds(ScriptRunner& r) {
  const float until = Time::unscaledTime() + kDismissSeconds;
  std::string lastProblem;
  for (;;) {
    std::string path = app::sdkCoverClosePath();
    if (path.empty()) return {};
    if (Time::unscaledTime() >= until)
      return format("an SDK view still covers the screen after {} s: {} ({})", kDismissSeconds, path,
                    lastProblem.empty() ? "not closed" : lastProblem);
    NodeLookup found = findUiNode(r.engine().scene(), path);
    float x = 0, y = 0;
    lastProblem = found.node ? checkTappable(*found.node, path, x, y) : found.problem;
    if (lastProblem.empty())
      lastProblem = tapNode(r, path);
    else
      r.runFrames(1);
  }
}

// How many simulated ad views of a kind are on screen (views being destroyed not counted).
template <class View>
std::string liveViews(Scene& scene) {
  int count = 0;
  for (View* view : scene.findObjectsOfType<View>())
    if (!view->gameObject()->destroyRequested()) ++count;
  return std::to_string(count);
}

std::optional<std::string> adViews(Scene& scene, const std::string& kind) {
  if (kind == "banner") return liveViews<OrvoAdComponent::NativeBannerAd>(scene);
  if (kind == "interstitial") return liveViews<OrvoAdComponent::NativeIntersititialAd>(scene);
  if (kind == "icon") return liveViews<OrvoAdComponent::NativeIconAd>(scene);
  return std::nullopt;
}

// "ads.last" (the newest record as its JSON line, empty before any), "ads.last.FIELD" (kind, location,
// outcome, reason, words, data) and "ads.count.KIND" (the records of that kind so far).
std::optional<std::string> adTrail(const std::string& field) {
  using OrvoAdComponent::AdDecisionTrail;
  if (field.starts_with("count.")) return std::to_string(AdDecisionTrail::count(field.substr(6)));
  std::optional<OrvoAdComponent::AdDecision> last = AdDecisionTrail::last();
  if (field == "last") return last ? last->jsonLine() : std::string();
  if (!last) return std::string();
  if (field == "last.kind") return last->kind;
  if (field == "last.location") return std::to_string(last->location);
  if (field == "last.outcome") return last->outcome;
  if (field == "last.reason") return last->reason;
  if (field == "last.words") return last->words;
  if (field == "last.data") return last->data;
  return std::nullopt;
}

bool adTrailField(const std::string& field) {
  static const char* const kFields[] = {"last",        "last.kind",  "last.location", "last.outcome",
                                        "last.reason", "last.words", "last.data"};
  for (const char* known : kFields)
    if (field == known) return true;
  return field.starts_with("count.") && field.size() > 6;
}

const char* const kAdUsage =
    "usage: ad interstitial LOCATION | ad banner LOCATION | ad video | ad movebanner LOCATION PATH | ad "
    "chestpage | "
    "ad moregamespage";

// The pop-ups as the placement policy opens them at a level's end, with actions that say when they run.
bool isPopUp(const std::string& word) { return word == "chestpage" || word == "moregamespage"; }

void openPopUp(const std::string& kind) {
  auto said = [](const char* line) { return [line] { log::info(line); }; };
  if (kind == "chestpage")
    OrvoAdComponent::OrvoUtils::showBoxPage(said("qa: chest pop-up closed"), said("qa: chest pop-up reward"));
  else
    OrvoAdComponent::OrvoUtils::showMoreGamePage(said("qa: more-games pop-up closed"),
                                                 said("qa: more-games pop-up reward"));
}

const char* const kPanelUsage = "usage: panel desktop | panel sidebar";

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
  runner.addQuery(
      "adviews", [&runner](const std::string& kind) { return adViews(runner.engine().scene(), kind); },
      [](const std::string& kind) { return kind == "banner" || kind == "interstitial" || kind == "icon"; });
  runner.addQuery("ads", adTrail, adTrailField);
  runner.addCommand("dismiss", {[](const Line& l) {
                                  if (l.words.size() != 1 || l.words[0] != "ads")
                                    throw ScriptError("usage: dismiss ads");
                                },
                                [](const Line&, ScriptRunner& r) { return dismissAds(r); }, true});
  runner.addCommand("ad",
                    {[](const Line& l) {
                       const bool located =
                           !l.words.empty() && (l.words[0] == "interstitial" || l.words[0] == "banner");
                       if (located && l.words.size() == 2 && location(l.words[1])) return;
                       if (!located && l.words.size() == 1 && (l.words[0] == "video" || isPopUp(l.words[0])))
                         return;
                       if (l.words.size() == 3 && l.words[0] == "movebanner" && location(l.words[1]) &&
                           checkNodePath(l.words[2]).empty())
                         return;
                       throw ScriptError(kAdUsage);
                     },
                     [](const Line& l, ScriptRunner& r) {
                       if (isPopUp(l.words[0])) {
                         openPopUp(l.words[0]);
                         return std::string();
                       }
                       if (!OrvoUtils::adManager) return std::string("the SDK has no ad manager");
                       OrvoAdComponent::OrvoAdManager& ads = *OrvoUtils::adManager;
                       if (l.words[0] == "movebanner") {
                         NodeLookup found = findUiNode(r.engine().scene(), l.words[2]);
                         if (!found.node) return found.problem;
                         ads.ShowMoveBtnBanner(*location(l.words[1]), found.node->transform());
                       } else if (l.words[0] == "interstitial")
                         ads.showIntersititialAd(*location(l.words[1]));
                       else if (l.words[0] == "banner")
                         ads.showBannerAd(*location(l.words[1]));
                       else
                         ads.showReardVideoAd(nullptr);
                       return std::string();
                     }});
  // The daily-reward panels as the SDK opens them (no screen of the game opens the desktop panel).
  runner.addCommand("panel",
                    {[](const Line& l) {
                       if (l.words.size() != 1 || (l.words[0] != "desktop" && l.words[0] != "sidebar"))
                         throw ScriptError(kPanelUsage);
                     },
                     [](const Line& l, ScriptRunner&) {
                       if (l.words[0] == "desktop")
                         OrvoUtils::showDesktopPanel();
                       else
                         OrvoUtils::showSidebarPanel();
                       return std::string();
                     }});
}

}  // namespace rr::qa
