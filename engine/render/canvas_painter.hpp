// Draws the UI canvases, in order, into an overlay list: images (sliced, filled), raw images, texts
// (through the glyph atlas) and mask clips. Screen-space canvases only.
#pragma once
#include <memory>

#include "engine/render/font_atlas.hpp"
#include "engine/render/ui_draw_list.hpp"

namespace rr {

class Engine;
class UiImage;
class RawImage;
class Text;

class CanvasPainter {
 public:
  explicit CanvasPainter(Engine& engine);
  void paint(UiDrawList& out);
  FontAtlas& atlas() { return atlas_; }

 private:
  void image(const UiImage& img, const Matrix4& toScreen, UiDrawList& out);
  void rawImage(const RawImage& img, const Matrix4& toScreen, UiDrawList& out);
  void text(const Text& txt, const Matrix4& toScreen, UiDrawList& out);
  int faceFor(const Text& txt);

  Engine& engine_;
  FontAtlas atlas_;
  bool warnedWorldSpace_ = false;
};

}  // namespace rr
