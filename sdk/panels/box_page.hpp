// The chest pop-up: a bar the player fills by tapping while it drains by itself. Past a random threshold
// the page triggers its ad once (a blinking banner or a rewarded video, by server setting); when the bar is
// full the chest opens, the reward action runs and the page closes itself 1.5 s later.
#pragma once
#include <functional>

#include "engine/core/component.hpp"
#include "engine/core/fields.hpp"
#include "engine/core/ref.hpp"
#include "engine/routine/routine.hpp"

namespace rr {
class GameObject;
class RectTransform;
}  // namespace rr

namespace OrvoAdComponent {

// On the root of the chest page template; one page at a time (OrvoUtils::_boxPage).
class BoxPage : public rr::Component {
 public:
  std::function<void()> closeCallFunc;
  std::function<void()> rewardCallFunc;
  rr::Ref<rr::GameObject> panel;
  rr::Ref<rr::GameObject> tip;
  rr::Ref<rr::GameObject> Bar;
  rr::Ref<rr::GameObject> Btn;
  rr::Ref<rr::GameObject> BoxClose;
  rr::Ref<rr::GameObject> BoxOpen;
  // The bar's fill, left-anchored: its width is the progress.
  rr::Ref<rr::RectTransform> Progress;
  bool _alreadyAd = false;
  bool _alreadyOpen = false;
  float _progressWidth = 0;
  float _adChance = 0.4f;
  float _clickRate = 0.1f;
  float _autoRate = 0;
  float _minAutoRate = 0;
  float _maxAutoRate = 0.2f;
  float _autoRateAddSpeed = 0.5f;
  int _box_type = 1;
  int _max_count = 10;
  int _cur_count = 0;
  float _time_show = 1;
  float _time_hide = 3;
  // Seconds from the chest opening to the page closing.
  static constexpr float kCloseDelay = 1.5f;

  void OnBtnClick();
  // The fill fraction shown (0 to 1).
  float progress() const;

  void awake() override;
  void update() override;
  void onDestroy() override;
  static void describeFields(rr::FieldList<BoxPage>& f);

 private:
  void AdAction();
  void openBox();
  void showBlinkBannerAd();
  rr::Routine DelayHideBannerAd(float delay);
  rr::Routine DelayBlinkBanner(float delay);
  rr::Routine delayedDestroy();
  void setProgressWidth(float width);
  float progressWidth() const;

  // The OrvoTimer that hides the banner shown at creation; cleared with the page.
  int hideBannerTimer_ = 0;
};

}  // namespace OrvoAdComponent
