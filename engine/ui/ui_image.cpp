// Image and RawImage: native size, aspect-kept draw rect, geometry, template fields.
#include "engine/ui/ui_image.hpp"

#include "engine/ui/rect_transform.hpp"

namespace rr {
namespace {
// Goes through the current anchors, one axis at a time, so the rect reaches the given size whether
// or not its anchors stretch with the parent.
void sizeTo(RectTransform* rt, Vector2 size) {
  if (!rt) return;
  rt->setSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x);
  rt->setSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y);
}
}  // namespace

void UiImage::setFillAmount(float a) { fillAmount_ = math::clamp01(a); }

void UiImage::setNativeSize() {
  if (sprite_) sizeTo(rectTransform(), sprite_->rect().size());
}

Rect UiImage::drawRect() const {
  RectTransform* rt = rectTransform();
  Rect r = rt ? rt->rect() : Rect{};
  // An empty sprite side would make the ratio zero or divide by zero, so such sprites fill the
  // whole rect.
  if (!preserveAspect_ || !sprite_ || sprite_->rect().width <= 0 || sprite_->rect().height <= 0) return r;
  float aspect = sprite_->rect().width / sprite_->rect().height;
  Vector2 size = r.size();
  // Shrinks whichever side is too long for the sprite. For a 200x100 sprite (ratio 2), a 300x100
  // rect is too wide and becomes 200x100, while a 100x100 rect becomes 100x50. The small floor
  // keeps a rect of zero height from dividing by zero.
  if (size.x / std::max(size.y, 1e-6f) > aspect)
    size.x = size.y * aspect;
  else
    size.y = size.x / aspect;
  Vector2 c = r.center();
  return {c.x - size.x * 0.5f, c.y - size.y * 0.5f, size.x, size.y};
}

std::vector<UiVertex> UiImage::geometry() const {
  Rect r = drawRect();
  Rect uv = sprite_ ? sprite_->uvRect() : Rect{0, 0, 1, 1};
  if (type_ == ImageType::Filled)
    return fillPolygon(r, uv, fillMethod_, fillOrigin_, fillAmount_, fillClockwise_);
  // A horizontal fill of amount 1 is the complete rect, so images that are not Filled share the
  // polygon builder and ignore their stored fill settings.
  return fillPolygon(r, uv, FillMethod::Horizontal, 0, 1, true);
}

void UiImage::describeFields(FieldList<UiImage>& f) {
  // fillAmount is read through its setter rather than straight into the member, so a template
  // value of 1.5 is stored as 1.
  f.inherit<Graphic>()
      .add("sprite", &UiImage::sprite_)
      .add("imageType", &UiImage::type_)  // "type" names the component class in templates
      .add("fillMethod", &UiImage::fillMethod_)
      .custom("fillAmount",
              [](UiImage& i, const Json& j, FieldReader&) { i.setFillAmount(FieldReader::readFloat(j)); })
      .add("fillOrigin", &UiImage::fillOrigin_)
      .add("fillClockwise", &UiImage::fillClockwise_)
      .add("preserveAspect", &UiImage::preserveAspect_);
}

void RawImage::setNativeSize() {
  if (texture_)
    sizeTo(rectTransform(), {static_cast<float>(texture_->width()), static_cast<float>(texture_->height())});
}

void RawImage::describeFields(FieldList<RawImage>& f) {
  f.inherit<Graphic>().add("texture", &RawImage::texture_).add("uvRect", &RawImage::uvRect_);
}

}  // namespace rr
