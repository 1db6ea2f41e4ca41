// The SDK's own ad views: a native banner, a native interstitial and a floating native icon. Each sits on
// the root of its template, whose buttons "BtnClose", "BtnDownLoad" and "BtnHideDownLoad" it binds.
#pragma once
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/fields.hpp"
#include "engine/math/math.hpp"

namespace OrvoAdComponent {

// What the three views share: the buttons, told apart by the name of the selected UI element.
class NativeAdView : public rr::Component {
 public:
  void OnBtnClickListener();
  void awake() override;

 protected:
  // "NativeBanner", "NativeIcon" or "NativeIntersititialAd": the log line's head.
  virtual const char* viewName() const = 0;
  // The SDK log line of a download click.
  virtual const char* clickText() const = 0;
  // Whether the head line goes to the SDK log (else to the engine console).
  virtual bool logsToSdk() const { return false; }
  // Destroys the view by its close button.
  void close();
};

// The strip keeps the share of the screen it has on a 540-pixel-wide phone whatever the screen's density,
// as a network's banner (sized in density-independent units) does; its content keeps its proportions under
// the banner's taller y scale.
class NativeBannerAd : public NativeAdView {
 public:
  // The short side of the canvas, in its units, at which the template's sizes are drawn as they are.
  static constexpr float kDesignShortSide = 540;

  void start() override;
  void lateUpdate() override;
  static void describeFields(rr::FieldList<NativeBannerAd>&) {}

 protected:
  const char* viewName() const override { return "NativeBanner"; }
  const char* clickText() const override { return "点击了原生Banner广告"; }

 private:
  void fit();
  float templateHeight_ = 0;
  rr::Vector2 fittedTo_{0, 0};  // the canvas size the strip was last fitted to
};

class NativeIconAd : public NativeAdView {
 public:
  static void describeFields(rr::FieldList<NativeIconAd>&) {}

 protected:
  const char* viewName() const override { return "NativeIcon"; }
  const char* clickText() const override { return "点击了原生悬浮ICON广告"; }
};

// The close button shows after closeDelay seconds of unscaled time, as a network's interstitial does.
class NativeIntersititialAd : public NativeAdView {
 public:
  float closeDelay = 1.0f;
  float shownFor = 0;

  void awake() override;
  void update() override;
  static void describeFields(rr::FieldList<NativeIntersititialAd>& f);

 protected:
  const char* viewName() const override { return "NativeIntersititialAd"; }
  const char* clickText() const override { return "点击了原生插屏广告"; }
  bool logsToSdk() const override { return true; }
};

}  // namespace OrvoAdComponent
