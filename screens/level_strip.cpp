// Level strip labels.
#include "screens/level_strip.hpp"

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/math/saturating.hpp"
#include "engine/ui/text.hpp"

void FillLevelStrip(rr::GameObject* root, int level) {
  if (!root) return;
  rr::Transform* strip = root->transform();
  // Level 7 gives 7, 8, 9, 10. A child without a "num" label still uses up its number, and the
  // saturating add avoids integer overflow at very high levels.
  for (int i = 0; i < 4 && i < strip->childCount(); ++i)
    if (rr::Transform* num = strip->child(i)->find("num"))
      if (auto* label = num->gameObject()->getComponent<rr::Text>())
        label->setText(std::to_string(rr::math::saturatingAdd(level, i)));
}
