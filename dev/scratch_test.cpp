// The scratch card's strokes and its finishing check.
#include "dev/scratch_test.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/assets/sprite.hpp"
#include "engine/core/game_object.hpp"
#include "engine/log/format.hpp"
#include "engine/log/log.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"

// Clears a picture's alpha under the pointer and finishes the card when enough is gone. awake
// swaps the image's texture for a private copy and sets up the pixel counts. A press calls erase
// directly, a drag goes through onDrag, which fills the gap between events with curve points. The
// first erase that lands on the image starts checkShare, which polls the share on a timer and ends
// the card; from then on isEndEraser turns pointer events away.
void ScratchTest::awake() {
  if (!uiTex.get()) uiTex = gameObject()->getComponent<rr::RawImage>();
  rr::RawImage* image = uiTex.get();
  // Returning here leaves MyTex null and maxColorA zero, the state in which erase does nothing and
  // erasedShare gives 0.
  if (!image || !image->texture()) {
    rr::log::error(
        rr::format("ScratchTest on '{}': no raw image with a texture to scratch", gameObject()->name()));
    return;
  }
  tex = image->texture();
  // A copy of its own, so that the shared picture stays whole for other cards.
  MyTex = rr::Texture::create(tex->image(), tex->name() + " (scratch)");
  image->setTexture(MyTex);
  mWidth = MyTex->width();
  mHeight = MyTex->height();
  maxColorA = static_cast<std::int64_t>(mWidth) * mHeight;
  colorA = 0;
  isStartEraser = isEndEraser = false;
}

void ScratchTest::erase(rr::Vector2 screenPoint) {
  rr::RawImage* image = uiTex.get();
  auto* rect = image ? dynamic_cast<rr::RectTransform*>(image->transform()) : nullptr;
  if (!rect || !MyTex || maxColorA == 0) return;
  rr::Vector2 local{0, 0};
  if (!rect->screenPointToLocal(screenPoint, local)) return;
  rr::Rect area = rect->rect();
  if (area.width <= 0 || area.height <= 0) return;
  if (local.x < area.x || local.y < area.y || local.x > area.x + area.width || local.y > area.y + area.height)
    return;
  // The point in texture pixels.
  const float px = (local.x - area.x) / area.width * static_cast<float>(mWidth);
  // Subtracting the rect's corner moves the origin there: in a rect from -170 to 170 with 170
  // rows, local y 0 gives row 85. On the far edge the result equals mHeight, one past the last
  // row, and the loop bounds below cut it off.
  const float py = (local.y - area.y) / area.height * static_cast<float>(mHeight);
  const int half = static_cast<int>(brushSize);
  const int cx = static_cast<int>(px), cy = static_cast<int>(py);
  for (int y = std::max(0, cy - half); y <= std::min(mHeight - 1, cy + half); ++y)
    for (int x = std::max(0, cx - half); x <= std::min(mWidth - 1, cx + half); ++x) {
      const float dx = static_cast<float>(x - cx), dy = static_cast<float>(y - cy);
      // Trims the square of the loops to a disc; brushSize is the radius in texture pixels, not
      // screen units.
      if (dx * dx + dy * dy > brushSize * brushSize) continue;
      rr::Color c = MyTex->getPixel(x, y);
      // Skipping clear pixels keeps colorA right when strokes overlap, since each pixel is counted
      // only once.
      if (c.a == 0) continue;
      c.a = 0;
      MyTex->setPixel(x, y, c);
      ++colorA;
    }
  // Applied once after the whole disc rather than for each pixel.
  MyTex->apply();
  // The flag makes sure that only one checkShare routine is started.
  if (!isStartEraser) {
    isStartEraser = true;
    startRoutine(checkShare());
    if (eraserStartEvent) eraserStartEvent();
  }
}

double ScratchTest::erasedShare() const {
  if (maxColorA == 0) return 0;
  // Two decimals can round up to the limit: 55,077 of 61,200 pixels is about 89.995 percent,
  // becomes 90.00 and so meets a rate of 90.
  const double percent = static_cast<double>(colorA) / static_cast<double>(maxColorA) * 100.0;
  return std::nearbyint(percent * 100.0) / 100.0;  // the default rounding mode: ties to even
}

rr::Routine ScratchTest::checkShare() {
  while (!isEndEraser) {
    co_await rr::WaitForSeconds(kCheckSeconds);
    const double share = erasedShare();
    fate = static_cast<float>(share);
    if (share >= rate) {
      // Set before the callback runs, so that eraserEndEvent already sees a finished card; it also
      // ends this loop.
      isEndEraser = true;
      if (rr::RawImage* image = uiTex.get()) image->gameObject()->setActive(false);
      if (eraserEndEvent) eraserEndEvent();
    }
  }
}

void ScratchTest::onDrag(rr::Vector2 position) {
  // The first drag event after a press only records a starting point; drawing begins with the next
  // one.
  if (!twoPoints) {
    twoPoints = true;
    lastPos = position;
    return;
  }
  const float moved = glm::length(position - lastPos);
  // lastPos stays put on a short move, so slow drags add up until they pass the distance. The
  // negated test also turns away NaN.
  if (!(moved > distance)) return;
  erase(position);
  // One step per `radius` of movement, at most 10. A move of 60 with radius 12 gives n = 5 and so
  // four points at t = 0.2 to 0.8; below 24, n is 1 and the loop adds none.
  const int n = std::clamp(static_cast<int>(moved / radius), 1, 10);
  std::vector<rr::Vector2> curve;
  for (int k = 1; k < n; ++k) {
    const float t = static_cast<float>(k) / static_cast<float>(n);
    // A quadratic Bezier curve from penultPos to position with lastPos as its control point, which
    // rounds the corner between two drag moves.
    curve.push_back((1 - t) * (1 - t) * penultPos + 2 * (1 - t) * t * lastPos + t * t * position);
  }
  curve.push_back(lastPos);
  curve.push_back(position);
  for (const rr::Vector2& point : curve) erase(point);
  lastPos = position;
  // The last but one entry is the former lastPos, copied into the curve before lastPos was
  // overwritten. With n = 1 the curve has two points and penultPos stays.
  if (curve.size() >= 3) penultPos = curve[curve.size() - 2];
}

bool ScratchTest::handles(rr::UiEventType type) const {
  return type == rr::UiEventType::PointerDown || type == rr::UiEventType::PointerUp ||
         type == rr::UiEventType::Drag;
}

void ScratchTest::onUiEvent(rr::UiEventType type, rr::PointerEventData& data) {
  if (isEndEraser) return;
  switch (type) {
    case rr::UiEventType::PointerDown:
      startDraw = true;
      // The first curve of a stroke starts at the press point, not at the end of the previous
      // stroke.
      penultPos = data.position;
      erase(data.position);
      break;
    case rr::UiEventType::PointerUp:
      startDraw = false;
      // Makes the next drag record a new starting point, so that separate strokes aren't joined.
      twoPoints = false;
      break;
    case rr::UiEventType::Drag:
      onDrag(data.position);
      break;
    default:
      break;
  }
}
