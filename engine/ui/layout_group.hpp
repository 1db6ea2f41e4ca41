// Automatic layout: a vertical list that stacks its children, and a fitter that sizes a node to its list.
#pragma once
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/fields.hpp"
#include "engine/math/rect.hpp"
#include "engine/ui/text_anchor.hpp"

namespace rr {

class RectTransform;

// A component that lays out rects; the canvas system rebuilds it after the frame's updates when what
// it depends on changed.
class LayoutController : public Component {
 public:
  virtual bool needsRebuild() const = 0;
  virtual void rebuild() = 0;
  // Controllers of one node run in ascending phase (lists before fitters).
  virtual int phase() const { return 0; }
  void onEnable() override;
  void onDisable() override;
};

// Stacks the active rect children from the top, each keeping its height; with childControlWidth each
// is made as wide as the list's inner width.
class VerticalLayoutGroup : public LayoutController {
 public:
  RectOffset padding;
  float spacing = 0;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool childControlWidth = false;

  // Height and width the stacked children need, padding included.
  float preferredHeight() const;
  float preferredWidth() const;
  float minHeight() const;

  bool needsRebuild() const override;
  void rebuild() override;
  static void describeFields(FieldList<VerticalLayoutGroup>& f);

 private:
  std::vector<float> signature() const;
  std::vector<RectTransform*> layoutChildren() const;
  std::vector<float> last_;
};

enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

// Sizes its node to the needs of the VerticalLayoutGroup on the same node (a scroll list's content).
class ContentSizeFitter : public LayoutController {
 public:
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  bool needsRebuild() const override;
  void rebuild() override;
  int phase() const override { return 1; }
  static void describeFields(FieldList<ContentSizeFitter>& f);

 private:
  Vector2 wanted() const;
};

// Rebuilds every layout at and below `root` now, inner ones first (after adding list items, before
// reading sizes or scrolling).
void rebuildLayoutImmediate(RectTransform& root);
// Rebuilds those of `list` that need it, inner ones first (the canvas system's per-frame pass).
void runLayouts(std::vector<LayoutController*> list);

}  // namespace rr

RR_ENUM_FIELD(rr::FitMode, "Unconstrained", "MinSize", "PreferredSize");

// Padding is written [left, right, top, bottom].
template <>
struct rr::FieldCodec<rr::RectOffset> {
  static void read(const rr::Json& j, rr::RectOffset& v, rr::FieldReader&) {
    rr::Vector4 p = rr::FieldReader::readVector4(j);
    v = {p.x, p.y, p.z, p.w};
  }
};
