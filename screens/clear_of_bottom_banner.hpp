// Keeps a screen's buttons clear of the SDK's banner along the bottom: when the lowest button would reach
// into the band the banner covers, the whole screen is scaled down about its top edge until that button
// stands above the band (a landscape window leaves no room below a full-height layout). Children that fill
// the screen (its dimming overlay) keep filling it.
#pragma once
#include "engine/core/component.hpp"
#include "engine/core/fields.hpp"

class ClearOfBottomBanner : public rr::Component {
 public:
  // Pixels kept free between the band and the lowest button.
  static constexpr float kMargin = 12;

  void onEnable() override;
  void onDisable() override;
  void lateUpdate() override;

  // The scale for a screen `screenHeight` pixels high whose lowest button, laid out unscaled, ends
  // `lowestButton` pixels above the bottom, with a band of `band` pixels: 1 when the button clears it.
  static float fitScale(float screenHeight, float lowestButton, float band);

  static void describeFields(rr::FieldList<ClearOfBottomBanner>&) {}

 private:
  void apply(float scale);
  float applied_ = 1;
};
