// MyTool's screen adaptation.
#include "toolkit/my_tool_screen.hpp"

#include <algorithm>

#include "engine/input/input.hpp"
#include "toolkit/required.hpp"

// Dividing the long side by the short one makes orientation irrelevant: 1080 × 2400 and 2400 ×
// 1080 both give 2.222.
float MyToolScreen::ScreenSideRatio() {
  const float w = static_cast<float>(rr::Screen::width());
  const float h = static_cast<float>(rr::Screen::height());
  const float shortSide = std::min(w, h);
  // The guard avoids a division by zero. Its fallback of 1 lies below both short ratios, so the
  // callers then work with their short-screen value.
  return shortSide > 0 ? std::max(w, h) / shortSide : 1.0f;
}

// inverseLerp turns the ratio into a fraction of the way from `shortRatio` to kLongRatio, and lerp
// applies that fraction to the two values. With ratio 2.0, values 10 and 20 and the default short
// ratio: (2.0 − 1.778) / (2.222 − 1.778) = 0.5, giving 15.
float MyToolScreen::InterpolateByRatio(float ratio, float valAtShort, float valAtLong, float shortRatio) {
  return rr::math::lerp(valAtShort, valAtLong, rr::math::inverseLerp(shortRatio, kLongRatio, ratio));
}

float MyToolScreen::SetScreenRepairVal(float valAtShort, float valAtLong) {
  return InterpolateByRatio(ScreenSideRatio(), valAtShort, valAtLong);
}

namespace {

// Puts the two sides at x = ∓ the adapted half width, in world or in parent space.
void placeSides(rr::Transform* leftSide, rr::Transform* rightSide, float half, bool local,
                const char* member) {
  const float xs[2] = {-half, half};
  // Both transforms are checked before the loop starts, so a null right side throws while the left
  // one is still where it was.
  rr::Transform* sides[2] = {required(leftSide, member, "left side"),
                             required(rightSide, member, "right side")};
  for (int i = 0; i < 2; ++i) {
    // The position is read back first so that y and z survive; only x is replaced.
    rr::Vector3 p = local ? sides[i]->localPosition() : sides[i]->position();
    p.x = xs[i];
    local ? sides[i]->setLocalPosition(p) : sides[i]->setPosition(p);
  }
}

}  // namespace

void MyToolScreen::Init_2dWorld_LeftRightSides(rr::Transform* leftSide, rr::Transform* rightSide,
                                               float halfWidthAtShort, float halfWidthAtLong) {
  placeSides(leftSide, rightSide, SetScreenRepairVal(halfWidthAtShort, halfWidthAtLong), false,
             "Init_2dWorld_LeftRightSides");
}

void MyToolScreen::Init_Camera_LeftRightSides_LocalPos(rr::Transform* leftSide, rr::Transform* rightSide,
                                                       float halfWidthAtShort, float halfWidthAtLong) {
  placeSides(leftSide, rightSide, SetScreenRepairVal(halfWidthAtShort, halfWidthAtLong), true,
             "Init_Camera_LeftRightSides_LocalPos");
}

void MyToolScreen::Adjust_UIPanel_PosX(rr::RectTransform* panel, float xAtShort, float xAtLong) {
  rr::RectTransform* p = required(panel, "Adjust_UIPanel_PosX", "panel");
  // Panels pass their own short ratio, so they start to adapt at 1.777 where the side walls start
  // at 1.778.
  const float x = InterpolateByRatio(ScreenSideRatio(), xAtShort, xAtLong, kPanelShortRatio);
  p->setAnchoredPosition({x, p->anchoredPosition().y});
}

void MyToolScreen::Adjust_UIPanel_PosY(rr::RectTransform* panel, float yAtShort, float yAtLong) {
  rr::RectTransform* p = required(panel, "Adjust_UIPanel_PosY", "panel");
  const float y = InterpolateByRatio(ScreenSideRatio(), yAtShort, yAtLong, kPanelShortRatio);
  p->setAnchoredPosition({p->anchoredPosition().x, y});
}

void MyToolScreen::Adjust_UIPanel_LocalScale(rr::Transform* panel, float scaleAtShort, float scaleAtLong) {
  // One factor goes to all three axes, so the panel keeps its proportions and its previous scale
  // is overwritten.
  const float s = InterpolateByRatio(ScreenSideRatio(), scaleAtShort, scaleAtLong, kPanelShortRatio);
  required(panel, "Adjust_UIPanel_LocalScale", "panel")->setLocalScale({s, s, s});
}
