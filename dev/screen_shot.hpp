// Pressing P copies the drawn screen into a texture and shows it on `img`.
#pragma once
#include <memory>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/routine/routine.hpp"

namespace rr {
class Texture;
class UiImage;
}  // namespace rr

class ScreenShot : public rr::Component {
 public:
  rr::Ref<rr::UiImage> img;
  std::shared_ptr<rr::Texture> texture;

  void start() override;
  void update() override;

 private:
  rr::Routine capture();
  bool capturing_ = false;
};
