#include "sdk/panels/button_scale.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/button.hpp"

namespace OrvoAdComponent {
namespace {
constexpr float kSeconds = 0.2f;
constexpr float kPressed = 0.8f;
}  // namespace

void ButtonScale::start() {
  button = gameObject()->getComponent<rr::Button>();
  if (button) button->onClick.addListener([this] { OnClick(); });
}

void ButtonScale::OnClick() {
  if (isAnimating) {
    stopAllRoutines();
    isAnimating = false;
  }
  if (gameObject()->activeInHierarchy()) startRoutine(press());
}

rr::Routine ButtonScale::press() {
  isAnimating = true;
  rr::Transform* node = transform();
  // Unscaled time: the SDK's pop-ups also show over a frozen game, where a scaled clock would leave the
  // button shrunk.
  for (float from : {1.0f, kPressed}) {
    const float to = from == 1.0f ? kPressed : 1.0f;
    for (float elapsed = 0; elapsed < kSeconds; elapsed += rr::Time::unscaledDeltaTime()) {
      const float t = std::clamp(elapsed / kSeconds, 0.0f, 1.0f);
      const float s = from + (to - from) * t;
      node->setLocalScale({s, s, s});
      co_await rr::nextFrame();
    }
    node->setLocalScale({to, to, to});
  }
  isAnimating = false;
}

}  // namespace OrvoAdComponent
