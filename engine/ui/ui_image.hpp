// Picture graphics: Image (a sprite, plain or filled) and RawImage (a whole texture).
#pragma once
#include <memory>
#include <vector>

#include "engine/assets/sprite.hpp"
#include "engine/math/rect.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/ui_fields.hpp"

namespace rr {

enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
// Fill origins: Horizontal 0 left, 1 right. Vertical 0 bottom, 1 top. Radial90 0 bottom left,
// 1 top left, 2 top right, 3 bottom right (the corner it turns about). Radial180 0 bottom, 1 left,
// 2 top, 3 right (the edge it turns about). Radial360 0 bottom, 1 right, 2 top, 3 left (where it starts).
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

struct UiVertex {
  Vector2 position;  // in the node's own space
  Vector2 uv;
};

// The piece of `area` (with texture coordinates `uv`) that a fill shows, as a convex-from-its-first-
// point polygon: draw it as a triangle fan around vertex 0. Empty when nothing shows.
std::vector<UiVertex> fillPolygon(const Rect& area, const Rect& uv, FillMethod method, int origin,
                                  float amount, bool clockwise);

// The engine's UI Image (registered as "Image"; rr::Image is the decoded pixel buffer).
class UiImage : public Graphic {
 public:
  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void setSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
  ImageType type() const { return type_; }
  void setType(ImageType t) { type_ = t; }
  FillMethod fillMethod() const { return fillMethod_; }
  void setFillMethod(FillMethod m) { fillMethod_ = m; }
  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float a);  // clamped to 0..1
  int fillOrigin() const { return fillOrigin_; }
  void setFillOrigin(int o) { fillOrigin_ = o; }
  bool fillClockwise() const { return fillClockwise_; }
  void setFillClockwise(bool c) { fillClockwise_ = c; }
  bool preserveAspect() const { return preserveAspect_; }
  void setPreserveAspect(bool p) { preserveAspect_ = p; }

  // Sizes the rect to the sprite's pixel size.
  void setNativeSize();
  // The rect the picture covers: the node's rect, or with preserveAspect the largest centred part of it
  // with the sprite's proportions.
  Rect drawRect() const;
  // What to draw: the fill's polygon for a filled image, else the draw rect as a quad.
  std::vector<UiVertex> geometry() const;

  static void describeFields(FieldList<UiImage>& f);

 private:
  std::shared_ptr<Sprite> sprite_;
  ImageType type_ = ImageType::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  float fillAmount_ = 1;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
  bool preserveAspect_ = false;
};

class RawImage : public Graphic {
 public:
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  void setTexture(std::shared_ptr<Texture> t) { texture_ = std::move(t); }
  const Rect& uvRect() const { return uvRect_; }
  void setUvRect(const Rect& r) { uvRect_ = r; }
  // Sizes the rect to the texture's pixel size.
  void setNativeSize();
  static void describeFields(FieldList<RawImage>& f);

 private:
  std::shared_ptr<Texture> texture_;
  Rect uvRect_{0, 0, 1, 1};
};

}  // namespace rr

RR_ENUM_FIELD(rr::ImageType, "Simple", "Sliced", "Tiled", "Filled");
RR_ENUM_FIELD(rr::FillMethod, "Horizontal", "Vertical", "Radial90", "Radial180", "Radial360");

template <>
struct rr::FieldCodec<rr::Rect> {
  static void read(const rr::Json& j, rr::Rect& v, rr::FieldReader&) {
    rr::Vector4 p = rr::FieldReader::readVector4(j);
    v = {p.x, p.y, p.z, p.w};
  }
};
