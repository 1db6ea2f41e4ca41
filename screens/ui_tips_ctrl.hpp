// The tip "UI_Tips": a picture (or a line of text) that rises or waits, then destroys itself.
#pragma once
#include "engine/core/ref.hpp"
#include "shell/ui/ui_ctrl.hpp"
#include "toolkit/my_tool.hpp"

namespace rr {
class Text;
class UiImage;
}  // namespace rr

class UI_Tips_Ctrl : public UI_ctrl {
 public:
  enum class TipsEnum { getKey = 0, getCoin = 1, getHp = 2, yesGet = 3, noCoin = 4, textTips = 5 };

  rr::Ref<rr::Text> TipsText;
  rr::Ref<rr::UiImage> TipsImg;
  MyTool::TweenList allTweens;
  // Set by the opener before the next frame; the tip reads it at start-up.
  TipsEnum curType = TipsEnum::getKey;

  // Seconds a text tip stays; the height a picture tip rises to and in how long.
  static constexpr float kTextSeconds = 1.5f;
  static constexpr float kRiseSeconds = 1.0f;

  // The localisation key of a picture kind (null for the text kind and unknown values).
  static const char* PictureKey(TipsEnum type);
  // Local Y a picture of this kind rises to: 500 for pick-ups, 150 for everything else.
  static float RiseTo(TipsEnum type);
  // The kinds opened by pick-ups during play (they rise beside the course, see TipStack).
  static bool IsPickUp(TipsEnum type);
  // Reads the pictures of the pick-up kinds into the resource cache, so that the first coin of a
  // launch does not wait in the middle of play for a picture to be decoded.
  static void PreparePickUpPictures();

  void awake() override;
  void start() override;
  void onDisable() override;
};
