// MyTool's screen adaptation: values between a 16:9 and a 20:9 screen by the screen's side ratio.
#pragma once
#include "engine/core/transform.hpp"
#include "engine/ui/rect_transform.hpp"

class MyToolScreen {
 public:
  // The side ratios the adaptation is tuned for: 16:9 (1.777 for the panels) and 20:9.
  static constexpr float kShortRatio = 1.778f;
  static constexpr float kPanelShortRatio = 1.777f;
  static constexpr float kLongRatio = 2.222f;

  // The screen's long side over its short side (1 for a screen without size).
  static float ScreenSideRatio();
  // `valAtShort` on a 16:9 screen, `valAtLong` on a 20:9 one, linear in between and held beyond.
  static float SetScreenRepairVal(float valAtShort, float valAtLong);
  // The same for a given ratio, between `shortRatio` and kLongRatio.
  static float InterpolateByRatio(float ratio, float valAtShort, float valAtLong,
                                  float shortRatio = kShortRatio);

  // Puts two side walls of a 2D world at world x = ∓ the adapted half width.
  static void Init_2dWorld_LeftRightSides(rr::Transform* leftSide, rr::Transform* rightSide,
                                          float halfWidthAtShort, float halfWidthAtLong);
  // The same in the parent's space (side objects under a camera).
  static void Init_Camera_LeftRightSides_LocalPos(rr::Transform* leftSide, rr::Transform* rightSide,
                                                  float halfWidthAtShort, float halfWidthAtLong);
  // A panel's anchored x or y, or its uniform scale, adapted between 1.777 and 2.222.
  static void Adjust_UIPanel_PosX(rr::RectTransform* panel, float xAtShort, float xAtLong);
  static void Adjust_UIPanel_PosY(rr::RectTransform* panel, float yAtShort, float yAtLong);
  static void Adjust_UIPanel_LocalScale(rr::Transform* panel, float scaleAtShort, float scaleAtLong);
};
