/*
 * Swings an icon by a fixed step per frame and counts its turns at the negative end; after the
 * sixth it eases back upright and waits for a timer to start the next burst. The update step and
 * the timer callback share isRotate, dirZ, count and the angle in dir.z. Taps reach one listener,
 * which goes by the selected object's name and either hides the icon or logs the tap and opens the
 * other game.
 */
#include "sdk/panels/recomment_icon.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/log/log.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/text.hpp"
#include "sdk/core/orvo_timer.hpp"
#include "sdk/panels/orvo_utils_panels.hpp"
#include "sdk/panels/page_support.hpp"
#include "sdk/services/orvo_game_analytics.hpp"

namespace OrvoAdComponent {
namespace {
constexpr const char* kButtonNames[] = {"BtnClose", "BtnDownLoad", "BtnHideDownLoad"};
}  // namespace

void RecommentIcon::describeFields(rr::FieldList<RecommentIcon>& f) {
  f.add("gameId", &RecommentIcon::gameId)
      .add("gameTitle", &RecommentIcon::gameTitle)
      .add("backGround", &RecommentIcon::backGround)
      .add("txtTitle", &RecommentIcon::txtTitle)
      .add("ra_speed", &RecommentIcon::ra_speed)
      .add("maxRotate", &RecommentIcon::maxRotate);
}

void RecommentIcon::awake() {
  if (txtTitle) txtTitle->setText(gameTitle);
  for (rr::Button* button : gameObject()->getComponentsInChildren<rr::Button>(true))
    for (const char* name : kButtonNames)
      if (button->gameObject()->name() == name) button->onClick.addListener([this] { OnBtnClickListener(); });
}

void RecommentIcon::onEnable() {
  if (backGround && !backGround->activeSelf()) backGround->setActive(true);
}

void RecommentIcon::onDestroy() {
  if (restTimer_) OrvoTimer::ClearTimer(restTimer_);
  restTimer_ = 0;
}

void RecommentIcon::applyRotation() {
  if (backGround) backGround->transform()->setLocalEulerAngles({0, 0, dir.z});
}

void RecommentIcon::update() {
  if (!isRotate) {
    // A burst ends at the negative end, so adding the step leads back to upright and the clamp
    // stops it there: -4, -2, 0.
    if (dir.z <= 0) {
      dir.z = std::min(0.0f, dir.z + ra_speed);
      applyRotation();
    }
    return;
  }
  // With a step of 2 and a limit of 3 the angle runs 0, -2, -4, turns, then -2, 0, 2, 4 and turns
  // again. The limit is passed before each turn.
  if (dirZ == 1) {
    dir.z += ra_speed;
    applyRotation();
    if (dir.z > static_cast<float>(maxRotate)) dirZ = 0;
    return;
  }
  dir.z -= ra_speed;
  applyRotation();
  if (dir.z >= -static_cast<float>(maxRotate)) return;
  dirZ = 1;
  if (++count < kSwingsPerBurst) return;
  isRotate = false;
  // The rest ends through the SDK timer; an icon destroyed meanwhile clears it (onDestroy).
  rr::Ref<RecommentIcon> self = this;
  restTimer_ = OrvoTimer::SetTimeout(kRestSeconds, [self] {
    if (pageSupport::isGone(self)) return;
    // Cleared because this timer has fired; onDestroy would otherwise clear a spent id.
    self->restTimer_ = 0;
    self->count = 0;
    self->isRotate = true;
  });
}

void RecommentIcon::OnBtnClickListener() {
  rr::GameObject* selected = rr::EventSystem::current().currentSelectedGameObject();
  onButtonNamed(selected ? selected->name() : std::string());
}

void RecommentIcon::onButtonNamed(const std::string& btnName) {
  if (btnName == "BtnClose") {
    if (backGround) backGround->setActive(false);
    return;
  }
  if (btnName != "BtnDownLoad" && btnName != "BtnHideDownLoad") return;
  rr::log::info("点击了互推");
  // Without an id the tap ends here, so the analytics event counts only taps that go on to
  // goMiniGame.
  if (gameId.empty()) {
    rr::log::error("未设置跳转小游戏的appID");
    return;
  }
  OrvoGameAnalytics::EventWithName("点击了互推");
  OrvoUtilsPanels::goMiniGame(gameId);
}

}  // namespace OrvoAdComponent
