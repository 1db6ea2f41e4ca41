// The debug window's interface pass.
#include "shell/common/debug_mgr.hpp"

#include "engine/render/debug_gui.hpp"
#include "engine/render/render_system.hpp"

// Puts the debug window on screen: awake hooks OnGUI into the render system's interface pass, and
// each pass draws the buttons and, while DebugInfo is set, the shared list's lines.
void DebugMgr::awake() {
  if (!registerInstance()) return;
  rr::RenderSystem::current().gui().add(this, [this] { OnGUI(); });
}

void DebugMgr::OnGUI() {
  rr::gui::space(40);
  bool flip = rr::gui::button("ShowError");
  showErrorRect = rr::gui::lastItemRect();
  if (flip) {
    // Takes effect in this same pass; unlike Switch, it leaves the count and the lines alone.
    DebugInfo = !DebugInfo;
  } else {
    if (rr::gui::button("Clear")) errorInfoList.clear();
    clearRect = rr::gui::lastItemRect();
  }
  if (!DebugInfo) return;
  if (rr::gui::beginWindow(1, "Debug Error Window", errorInfoWindowRect)) {
    rr::gui::beginScrollView(errorInfoPos, 800, 600);
    rr::gui::space(30);
    for (const std::string& line : errorInfoList) rr::gui::label(line, 800);
    rr::gui::endScrollView();
  }
  rr::gui::endWindow();
}
