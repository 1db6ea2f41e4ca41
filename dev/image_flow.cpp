// The stripe's values: where the sprite lies in its texture (once) and the moving parameters (each frame).
#include "dev/image_flow.hpp"

#include <algorithm>

#include "engine/assets/sprite.hpp"
#include "engine/core/game_object.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_material.hpp"

// Drives a light stripe by feeding shader values to a material. awake needs a UiImage on the same
// object; it gives that image a new material and works out which part of the texture the sprite
// covers. start and update then send everything through apply, so a setting changed at run time
// shows on the next update. Without a UiImage there is no material and apply does nothing.
void ImageFlow::awake() {
  maskableGraphic = gameObject()->getComponent<rr::Graphic>();
  auto* img = dynamic_cast<rr::UiImage*>(maskableGraphic.get());
  if (!img) return;
  image = img;
  // One material per component, so that images with different colours or speeds don't overwrite
  // each other's values.
  imageMat = std::make_shared<rr::UiMaterial>();
  imageMat->shader = shader;
  if (const std::shared_ptr<rr::Sprite>& sprite = img->sprite(); sprite && sprite->texture()) {
    const auto tw = static_cast<float>(sprite->texture()->width());
    const auto th = static_cast<float>(sprite->texture()->height());
    // Guards the divisions; when skipped, the rates stay 1 and the offsets 0, which stands for the
    // whole texture. A sprite 100 wide at x = 50 in a texture 400 wide gives a width rate of 0.25
    // and an offset of 0.125.
    if (tw > 0 && th > 0) {
      widthRate = sprite->rect().width / tw;
      heightRate = sprite->rect().height / th;
      xOffsetRate = sprite->rect().x / tw;
      yOffsetRate = sprite->rect().y / th;
    }
  }
  img->setMaterial(imageMat);
}

void ImageFlow::start() { apply(); }

void ImageFlow::update() { apply(); }

void ImageFlow::apply() {
  if (!imageMat) return;
  moveTime = rr::Time::time();
  // The clamped value is written back to the public field, so a length of 0.8 reads as 0.5
  // afterwards.
  length = std::clamp(length, 0.0f, 0.5f);
  skewRadio = std::clamp(skewRadio, 0.0f, 1.0f);
  imageMat->SetColor("_FlowlightColor", color);
  imageMat->SetFloat("_Power", power);
  imageMat->SetFloat("_MoveSpeed", speed);
  imageMat->SetFloat("_LargeWidth", largeWidth);
  imageMat->SetFloat("_LittleWidth", littleWidth);
  imageMat->SetFloat("_SkewRadio", skewRadio);
  imageMat->SetFloat("_Lengthlitandlar", length);
  imageMat->SetFloat("_MoveTime", moveTime);
  imageMat->SetFloat("_WidthRate", widthRate);
  imageMat->SetFloat("_HeightRate", heightRate);
  imageMat->SetFloat("_XOffset", xOffsetRate);
  imageMat->SetFloat("_YOffset", yOffsetRate);
}

// Lists the settings only; the rates, offsets and moveTime are left out because awake and apply
// compute them.
void ImageFlow::describeFields(rr::FieldList<ImageFlow>& f) {
  f.add("shader", &ImageFlow::shader);
  f.add("color", &ImageFlow::color);
  f.add("power", &ImageFlow::power);
  f.add("speed", &ImageFlow::speed);
  f.add("largeWidth", &ImageFlow::largeWidth);
  f.add("littleWidth", &ImageFlow::littleWidth);
  f.add("length", &ImageFlow::length);
  f.add("skewRadio", &ImageFlow::skewRadio);
}
