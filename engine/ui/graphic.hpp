// Base of everything a canvas draws (images, raw images, texts): colour, tint and raycast target.
#pragma once
#include <memory>

#include "engine/core/component.hpp"
#include "engine/core/fields.hpp"
#include "engine/math/math.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_material.hpp"

namespace rr {

class Canvas;

class Graphic : public Component {
 public:
  const Color& color() const { return color_; }
  void setColor(const Color& c) { color_ = c; }
  // Whether pointer events can land on this graphic.
  bool raycastTarget() const { return raycastTarget_; }
  void setRaycastTarget(bool on);
  // The colour a selectable's transition multiplies in (white when none).
  const Color& tint() const { return tint_; }
  void setTint(const Color& c) { tint_ = c; }
  // What the renderer draws with: colour times tint.
  Color drawColor() const;
  // The graphic's own program and its values; null: the standard UI program.
  const std::shared_ptr<UiMaterial>& material() const { return material_; }
  void setMaterial(std::shared_ptr<UiMaterial> m) { material_ = std::move(m); }

  // An object's transform never changes kind, so this is looked up once.
  RectTransform* rectTransform() const {
    if (!rectLooked_) {
      rect_ = dynamic_cast<RectTransform*>(transform());
      rectLooked_ = true;
    }
    return rect_;
  }
  // The nearest canvas at or above this node (null when the graphic is on no canvas).
  Canvas* canvas() const;
  // Whether a screen point falls on the graphic's rect.
  virtual bool raycast(Vector2 screenPoint) const;

  void onEnable() override;
  void onDisable() override;

  static void describeFields(FieldList<Graphic>& f);

 private:
  Color color_ = Color::white();
  Color tint_ = Color::white();
  bool raycastTarget_ = true;
  std::shared_ptr<UiMaterial> material_;
  mutable RectTransform* rect_ = nullptr;
  mutable bool rectLooked_ = false;
};

}  // namespace rr
