// A light stripe moving over a UI image, drawn by its own shader of the data ("Shaders/UI_Flowlight"):
// the component gives the image a material of that shader and sets the stripe's values every frame.
#pragma once
#include <memory>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/fields.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/math.hpp"

namespace rr {
class Graphic;
class UiImage;
struct UiMaterial;
}  // namespace rr

class ImageFlow : public rr::Component {
 public:
  std::string shader = "Shaders/UI_Flowlight";
  rr::Color color{1, 0.92156863f, 0.015686275f, 1};  // golden yellow
  float power = 0.55f;
  float speed = 1;
  float largeWidth = 0.003f;
  float littleWidth = 0.0003f;
  float length = 0.1f;     // the band's half-width over the sprite's width, 0 to 0.5
  float skewRadio = 0.2f;  // 0 to 1
  float moveTime = 0;
  float endMoveTime = 0;
  float widthRate = 1;
  float heightRate = 1;
  float xOffsetRate = 0;
  float yOffsetRate = 0;
  rr::Ref<rr::Graphic> maskableGraphic;
  rr::Ref<rr::UiImage> image;
  std::shared_ptr<rr::UiMaterial> imageMat;

  void awake() override;
  void start() override;
  void update() override;
  static void describeFields(rr::FieldList<ImageFlow>& f);

 private:
  void apply();
};
