// Canvas (a drawing surface with a sorting order), its screen-size scaler and its pointer raycaster.
#pragma once
#include "engine/core/component.hpp"
#include "engine/core/fields.hpp"
#include "engine/math/math.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_fields.hpp"

namespace rr {

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };
enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };
}  // namespace rr

RR_ENUM_FIELD(rr::RenderMode, "ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace");
RR_ENUM_FIELD(rr::ScaleMode, "ConstantPixelSize", "ScaleWithScreenSize", "ConstantPhysicalSize");
RR_ENUM_FIELD(rr::ScreenMatchMode, "MatchWidthOrHeight", "Expand", "Shrink");

namespace rr {

// A root canvas in a screen-space mode covers the screen: its rect is the screen size divided by the
// scale factor of its CanvasScaler, its origin the lower left screen corner in pixels. Canvases are
// drawn in ascending sorting order (ties in hierarchy order) and hit-tested top first.
class Canvas : public Component {
 public:
  RenderMode renderMode() const { return renderMode_; }
  void setRenderMode(RenderMode mode);
  int sortingOrder() const { return sortingOrder_; }
  void setSortingOrder(int order);  // clamped to -32768..32767

  bool isRootCanvas() const;
  Canvas* rootCanvas();
  // Screen pixels per canvas unit.
  float scaleFactor() const { return scaleFactor_; }
  RectTransform* rectTransform() const;

  // Fits a root screen-space canvas to the screen again.
  void refresh();
  // Refreshes only when something it depends on changed since it last did: the screen size, its
  // transform (moved, re-parented, or an ancestor was) or the set of canvases (`canvasSet`, which the
  // canvas system counts up when a canvas comes or goes). The canvas system calls it every frame,
  // with the screen's size.
  void refreshIfChanged(unsigned long long canvasSet, int screenWidth, int screenHeight);

  void onEnable() override;
  void onDisable() override;
  static void describeFields(FieldList<Canvas>& f);

 private:
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  int sortingOrder_ = 0;
  float scaleFactor_ = 1;
  RectTransform* driven_ = nullptr;
  struct Stamp {
    int screenWidth = -1, screenHeight = -1;
    unsigned long long transformChange = 0, canvasSet = 0;
    bool operator==(const Stamp&) const = default;
  };
  Stamp stampNow(unsigned long long canvasSet) const;
  void fit();
  Stamp refreshed_;  // what the last refresh saw
  unsigned long long canvasSet_ = 0;
};

class CanvasScaler : public Component {
 public:
  ScaleMode uiScaleMode() const { return mode_; }
  void setUiScaleMode(ScaleMode m);
  // Used by ConstantPixelSize.
  float scaleFactor() const { return scaleFactor_; }
  void setScaleFactor(float f);
  Vector2 referenceResolution() const { return referenceResolution_; }
  void setReferenceResolution(Vector2 r);
  ScreenMatchMode screenMatchMode() const { return matchMode_; }
  void setScreenMatchMode(ScreenMatchMode m);
  // 0 matches the width, 1 the height, in between blends them on a log scale.
  float matchWidthOrHeight() const { return match_; }
  void setMatchWidthOrHeight(float m);

  // The canvas scale factor for a screen of this size.
  float scaleFor(Vector2 screen) const;

  void onEnable() override;
  void onDisable() override;
  static void describeFields(FieldList<CanvasScaler>& f);

 private:
  void changed();
  ScaleMode mode_ = ScaleMode::ConstantPixelSize;
  float scaleFactor_ = 1;
  Vector2 referenceResolution_{800, 600};
  ScreenMatchMode matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
  float match_ = 0;
};

// Lets pointer events reach the graphics of its canvas.
class GraphicRaycaster : public Component {
 public:
  // Graphics turned to face away from the viewer are skipped.
  bool ignoreReversedGraphics() const { return ignoreReversed_; }
  void setIgnoreReversedGraphics(bool on);
  void onEnable() override;
  void onDisable() override;
  static void describeFields(FieldList<GraphicRaycaster>& f);

 private:
  bool ignoreReversed_ = true;
};

}  // namespace rr
