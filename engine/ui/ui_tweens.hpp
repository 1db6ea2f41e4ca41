// Tween shortcuts for UI nodes: anchored position, size, colour, alpha fade, fill amount, slider value.
#pragma once
#include "engine/tween/tweens.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/ui_image.hpp"

namespace rr::tween {

// Each shortcut ties the tween to the node it animates (it stops silently when that is destroyed, and
// tween::kill(node) stops it). A null node logs an error and gives an empty handle.
Tween anchorPos(RectTransform* rect, Vector2 end, float duration);
Tween anchorPosX(RectTransform* rect, float end, float duration);
Tween anchorPosY(RectTransform* rect, float end, float duration);
Tween sizeDelta(RectTransform* rect, Vector2 end, float duration);
Tween color(Graphic* graphic, const Color& end, float duration);
// To an alpha, keeping the colour's red, green and blue.
Tween fade(Graphic* graphic, float endAlpha, float duration);
Tween fillAmount(UiImage* image, float end, float duration);
// Sets the slider's value each step, so its value-changed listeners hear every step.
Tween value(Slider* slider, float end, float duration);

}  // namespace rr::tween
