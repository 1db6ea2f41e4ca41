/*
 * Feeds the SDK's ad decisions to two separate outputs. AdTrailFile opens its file, then registers
 * a listener that writes one JSON line per decision until the destructor removes it. The debug
 * window stores no records: its draw callback fetches the trail's recent ones each time it runs.
 */
#include "app/ad_trail_outputs.hpp"

#include <cerrno>
#include <cstring>
#include <memory>

#include "engine/core/engine.hpp"
#include "engine/log/format.hpp"
#include "engine/render/debug_gui.hpp"
#include "engine/render/render_system.hpp"
#include "sdk/core/ad_decision_trail.hpp"

namespace rr::app {

using OrvoAdComponent::AdDecision;
using OrvoAdComponent::AdDecisionTrail;

AdTrailFile::~AdTrailFile() {
  if (!file_) return;
  // The listener writes through file_ and holds this object's address, so it is removed before the
  // file is closed.
  AdDecisionTrail::removeListener(listener_);
  std::fclose(file_);
}

std::string AdTrailFile::open(const std::filesystem::path& file) {
  file_ = std::fopen(file.c_str(), "w");
  if (!file_) return format("--ads-trail: '{}' cannot be written: {}", file.string(), std::strerror(errno));
  listener_ = AdDecisionTrail::addListener([this](const AdDecision& decision) {
    std::string line = decision.jsonLine() + "\n";
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fflush(file_);
  });
  return {};
}

namespace {

std::string describe(const AdDecision& d) {
  // A negative location is left out, as is an empty data object: location 3 adds " @3", -1 adds
  // nothing.
  std::string where = d.location >= 0 ? format(" @{}", d.location) : std::string();
  std::string figures = d.data == "{}" ? std::string() : " " + d.data;
  return format("#{} {}{} {} ({}): {}{}", d.sequence, d.kind, where, d.outcome, d.reason, d.words, figures);
}

}  // namespace

void showAdTrailWindow(Engine& engine) {
  struct WindowState {
    // Above the bottom banner's strip, so that its close button stays in reach.
    Rect rect{20, 500, 500, 330};
    Vector2 scroll{0, 0};
  };
  // The callback shares ownership of this state, so the window's place and scroll offset outlast
  // this call.
  auto state = std::make_shared<WindowState>();
  engine.system<RenderSystem>().gui().add(nullptr, [state] {
    std::vector<AdDecision> recent = AdDecisionTrail::recent();
    std::string title = format("Ad decisions ({} so far)", AdDecisionTrail::total());
    if (gui::beginWindow(2, title, state->rect)) {
      gui::beginScrollView(state->scroll, state->rect.width - 20, state->rect.height - 40);
      for (auto it = recent.rbegin(); it != recent.rend(); ++it)
        gui::label(describe(*it), state->rect.width - 40);
      gui::endScrollView();
    }
    // Runs even when beginWindow returned false, unlike the scroll view's end.
    gui::endWindow();
  });
}

}  // namespace rr::app
