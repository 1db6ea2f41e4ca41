// Nothing the game or the SDK places stands in the strip along the bottom that a banner takes while one
// shows: the menu with the SDK's daily-reward panels and pop-ups over it, the HUD, the chest and win
// screens and the lucky wheel, in portrait and landscape windows of several shapes, over the booted game
// and its simulated banner.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "screens/screens_sdk.hpp"
#include "sdk/orvo_utils.hpp"
#include "tests/app/booted_game.hpp"

namespace rr::qa {
namespace {

// Each drawn part that reaches into the bottom `band` pixels of a `w` x `h` screen, but for the banner
// itself, what lies off the screen and what fills all of it (a dimming shade, the tap catcher behind a
// panel, a background).
std::vector<std::string> partsInTheStrip(Engine& engine, float band, int w, int h) {
  std::vector<std::string> found;
  GameObject* banner = OrvoAdComponent::OrvoUtils::_nativeBannerAd.get();
  for (Graphic* g : engine.scene().findObjectsOfType<Graphic>()) {
    GameObject* go = g->gameObject();
    if (!g->enabled() || !go->activeInHierarchy() || g->drawColor().a <= 0) continue;
    if (banner && (go == banner || go->transform()->isChildOf(*banner->transform()))) continue;
    RectTransform* rect = g->rectTransform();
    if (!rect) continue;
    const Rect r = rect->screenRect();
    if (r.width <= 0 || r.height <= 0) continue;
    if (r.xMax() <= 0 || r.xMin() >= w || r.yMax() <= 0 || r.yMin() >= h) continue;
    if (r.xMin() <= 0.5f && r.yMin() <= 0.5f && r.xMax() >= w - 0.5f && r.yMax() >= h - 0.5f) continue;
    if (r.yMin() >= band - 0.5f) continue;
    std::ostringstream s;
    s << go->name() << " [" << r.xMin() << ".." << r.xMax() << " x " << r.yMin() << ".." << r.yMax() << "]";
    found.push_back(s.str());
  }
  return found;
}

TEST(BannerStrip, NothingPlacedStandsInTheBottomBannersStrip) {
  struct Step {
    const char* what;
    const char* script;  // from the step before
  };
  const Step steps[] = {
      {"menu", "frames 2\n"},
      {"sidebar panel", "tap UI_Main/.../SidebarWidget/Btn\nwait 0.5\n"},
      {"desktop panel", "tap AdCanvas/SidebarPanel/Panel/BtnReward\npanel desktop\nwait 0.5\n"},
      {"more-games pop-up", "tap AdCanvas/DesktopPanel/Panel/BtnReward\nad moregamespage\nframes 2\n"},
      {"chest pop-up", "dismiss ads\nad chestpage\nwait 0.3\n"},
      {"HUD", "dismiss ads\ntap UI_Main/btn_startGame\nwait 1\n"},
      {"chest screen", "emit gameWin\nwait 2.2\ndismiss ads\n"},
      {"win screen",
       "tap UI_OpenBox/BoxBg/Root_box/#0\n"
       "tap UI_OpenBox/BoxBg/Root_box/#4\n"
       "tap UI_OpenBox/BoxBg/Root_box/#8\n"
       "wait 3\ntap UI_OpenBox/Btn_close\nframes 2\ndismiss ads\n"},
      {"lucky wheel", "tap UI_GameWin/Btn_Close\nwait 3\ndismiss ads\ntap UI_Main/Btn_lottery\nwait 0.5\n"},
  };
  const std::pair<int, int> sizes[] = {{540, 960}, {1080, 2400}, {960, 540}, {1280, 720}, {2400, 1080}};
  for (auto [w, h] : sizes) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    BootedGame game(w, h);
    auto run = [&](const std::string& script) { return game.run(script); };
    ASSERT_EQ(run("store st_key_privacy_panel 1\nset save.Key 3\nwait 2.5\nexpect screen.UI_Main == open\n"),
              0)
        << game.output();
    for (const Step& step : steps) {
      SCOPED_TRACE(step.what);
      ASSERT_EQ(run(step.script), 0) << game.output();
      // A screen that shows no banner of its own gets one: the strip is kept wherever one may show.
      if (ScreensSdk::get().bottomBannerHeight() <= 0) {
        ASSERT_EQ(run("ad banner 4\nframes 3\n"), 0) << game.output();
      }
      const float band = ScreensSdk::get().bottomBannerHeight();
      ASSERT_GT(band, 0);
      for (const std::string& part : partsInTheStrip(game.engine, band, w, h))
        ADD_FAILURE() << part << " reaches into the banner's strip (" << band << " px)";
    }
  }
}

}  // namespace
}  // namespace rr::qa
