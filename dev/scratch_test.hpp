// A scratch card on a raw UI image: pressing and dragging erases the picture's alpha in round brush
// strokes (along a quadratic curve between drag points); once the erased share reaches `rate` percent the
// image hides and eraserEndEvent runs.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/math.hpp"
#include "engine/routine/routine.hpp"
#include "engine/ui/pointer_event.hpp"

namespace rr {
class Camera;
class RawImage;
class Texture;
}  // namespace rr

class ScratchTest : public rr::Component, public rr::UiEventHandler {
 public:
  // Seconds between two checks of the erased share.
  static constexpr float kCheckSeconds = 0.2f;

  rr::Ref<rr::Camera> Camera;  // unused by screen-space canvases, kept for world-space ones
  rr::Ref<rr::RawImage> uiTex;
  std::shared_ptr<rr::Texture> tex;
  std::shared_ptr<rr::Texture> MyTex;
  int mWidth = 0;
  int mHeight = 0;
  float brushSize = 50;
  float rate = 90;  // percent
  float radius = 12;
  float distance = 1;
  bool isStartEraser = false;
  bool isEndEraser = false;
  std::function<void()> eraserStartEvent;
  std::function<void()> eraserEndEvent;
  std::int64_t maxColorA = 0;
  std::int64_t colorA = 0;
  bool startDraw = false;
  bool twoPoints = false;
  rr::Vector2 lastPos{0, 0};
  rr::Vector2 penultPos{0, 0};
  float fate = 0;  // the erased share at the last check, percent with two decimals

  void awake() override;
  // Erases the brush's disc around a screen point (ignored outside the image).
  void erase(rr::Vector2 screenPoint);
  // The erased share in percent, rounded to two decimals (ties to even).
  double erasedShare() const;

  bool handles(rr::UiEventType type) const override;
  void onUiEvent(rr::UiEventType type, rr::PointerEventData& data) override;

 private:
  void onDrag(rr::Vector2 position);
  rr::Routine checkShare();
};
