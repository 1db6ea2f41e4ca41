// Canvas drawing.
#include "engine/render/canvas_painter.hpp"

#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/log/log.hpp"
#include "engine/render/font_files.hpp"
#include "engine/render/text_layout.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_system.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"

namespace rr {
namespace {

// Turns the canvas system's draw items into quads and triangles in an overlay draw list. paint()
// walks the items in list order, sets up each one's clip and material, and hands the graphic to
// the painter for its concrete type. Those painters work in the node's local units and map the
// corners to the screen through its local-to-world matrix, skipping output whose alpha is zero or
// less. Texts also rasterise glyphs into the shared atlas, which is why it is flushed once after
// the last item.
Vector2 toScreenPoint(const Matrix4& m, Vector2 local) {
  return Vector2(math::transformPoint(m, {local.x, local.y, 0}));
}

// Corners run (xMin, yMin), (xMin, yMax), (xMax, yMax), (xMax, yMin). The skew moves just the two
// yMax corners along x, in local units, which slants the quad for italics while its yMin edge
// stays put.
std::array<Vector2, 4> quadCorners(const Matrix4& m, const Rect& r, float skew = 0) {
  return {toScreenPoint(m, {r.xMin(), r.yMin()}), toScreenPoint(m, {r.xMin() + skew, r.yMax()}),
          toScreenPoint(m, {r.xMax() + skew, r.yMax()}), toScreenPoint(m, {r.xMax(), r.yMin()})};
}

// Screen pixels per local unit along the node's x axis.
float pixelScale(const Matrix4& m) { return glm::length(Vector3(m[0])); }

}  // namespace

CanvasPainter::CanvasPainter(Engine& engine) : engine_(engine) {}

void CanvasPainter::paint(UiDrawList& out) {
  CanvasSystem* canvases = engine_.findSystem<CanvasSystem>();
  if (!canvases) return;
  for (const CanvasSystem::DrawItem& item : canvases->drawList()) {
    if (item.canvas->renderMode() == RenderMode::WorldSpace) {
      if (!warnedWorldSpace_) log::warn("UI: world-space canvases are not drawn");
      warnedWorldSpace_ = true;
      continue;
    }
    Graphic* g = item.graphic;
    if (!g->isActiveAndEnabled() || !g->rectTransform()) continue;
    if (item.clip) {
      // An empty clip hides the item entirely. Leaving before pushClip keeps pushes and pops
      // paired.
      if (item.clip->width <= 0 || item.clip->height <= 0) continue;
      out.pushClip(*item.clip);
    }
    const Matrix4& m = g->rectTransform()->localToWorldMatrix();
    if (g->material()) out.setMaterial(g->material());
    // A graphic that is none of these three types adds no geometry.
    if (auto* img = dynamic_cast<const UiImage*>(g))
      image(*img, m, out);
    else if (auto* raw = dynamic_cast<const RawImage*>(g))
      rawImage(*raw, m, out);
    else if (auto* txt = dynamic_cast<const Text*>(g))
      text(*txt, m, out);
    // The material is put back to null so that it does not carry over to the next item, which may
    // have none.
    if (g->material()) out.setMaterial(nullptr);
    if (item.clip) out.popClip();
  }
  // Layout above may have added glyphs to the atlas; they must reach the texture before the
  // renderer draws this list.
  atlas_.flush();
}

void CanvasPainter::image(const UiImage& img, const Matrix4& m, UiDrawList& out) {
  Color color = img.drawColor();
  if (color.a <= 0) return;
  const std::shared_ptr<Sprite>& sprite = img.sprite();
  std::shared_ptr<Texture> texture = sprite ? sprite->texture() : nullptr;
  Vector4 border = sprite ? sprite->border() : Vector4{0, 0, 0, 0};
  if (img.type() == ImageType::Sliced && sprite && border != Vector4{0, 0, 0, 0}) {
    // Nine slices: the corners keep their size, the edges and middle stretch.
    Rect r = img.drawRect();
    Rect uv = sprite->uvRect();
    // Converts border pixels to local units at 100 units per sprite unit: a 10 pixel border at 50
    // pixels per unit becomes 20 units. The lower bound avoids a division by zero.
    float unitsPerPixel = 100.0f / std::max(1e-3f, sprite->pixelsPerUnit());
    float l = border.x * unitsPerPixel, b = border.y * unitsPerPixel, rr_ = border.z * unitsPerPixel,
          t = border.w * unitsPerPixel;
    // Shrink the borders proportionally when the rect is smaller than them.
    float sx = (l + rr_) > r.width && l + rr_ > 0 ? r.width / (l + rr_) : 1.0f;
    float sy = (b + t) > r.height && b + t > 0 ? r.height / (b + t) : 1.0f;
    // Borders of 30 and 50 in a rect 40 wide get sx = 0.5 and become 15 and 25, leaving no middle
    // column.
    l *= sx, rr_ *= sx, b *= sy, t *= sy;
    float xs[4] = {r.xMin(), r.xMin() + l, r.xMax() - rr_, r.xMax()};
    float ys[4] = {r.yMin(), r.yMin() + b, r.yMax() - t, r.yMax()};
    float tw = texture ? static_cast<float>(texture->width()) : 1,
          th = texture ? static_cast<float>(texture->height()) : 1;
    // The texture cuts use the unshrunk border in pixels, so shrunken corners are squeezed, not
    // cropped. A left border of 16 in a texture 64 wide cuts 0.25 after uv.xMin().
    float us[4] = {uv.xMin(), uv.xMin() + border.x / tw, uv.xMax() - border.z / tw, uv.xMax()};
    float vs[4] = {uv.yMin(), uv.yMin() + border.y / th, uv.yMax() - border.w / th, uv.yMax()};
    for (int yi = 0; yi < 3; ++yi)
      for (int xi = 0; xi < 3; ++xi) {
        Rect part = Rect::minMax({xs[xi], ys[yi]}, {xs[xi + 1], ys[yi + 1]});
        if (part.width <= 0 || part.height <= 0) continue;
        out.addQuad(quadCorners(m, part), Rect::minMax({us[xi], vs[yi]}, {us[xi + 1], vs[yi + 1]}), color,
                    texture);
      }
    return;
  }
  std::vector<UiVertex> polygon = img.geometry();
  if (polygon.size() < 3) return;
  std::vector<OverlayVertex> verts;
  verts.reserve(polygon.size());
  std::vector<std::uint32_t> indices;
  indices.reserve(3 * (polygon.size() - 2));
  for (const UiVertex& v : polygon) verts.push_back({toScreenPoint(m, v.position), v.uv, color});
  // A fan around vertex 0: four vertices give the triangles (0, 1, 2) and (0, 2, 3).
  for (std::uint32_t i = 1; i + 1 < verts.size(); ++i) indices.insert(indices.end(), {0u, i, i + 1});
  out.addTriangles(verts, indices, texture);
}

void CanvasPainter::rawImage(const RawImage& img, const Matrix4& m, UiDrawList& out) {
  Color color = img.drawColor();
  if (color.a <= 0) return;
  Rect r = img.rectTransform()->rect();
  out.addQuad(quadCorners(m, r), img.uvRect(), color, img.texture());
}

// Tries the font's own file first, then a lookup by font name, or by the default name when the
// text has no font. The result can still be -1 when that file cannot be read either.
int CanvasPainter::faceFor(const Text& txt) {
  const std::shared_ptr<Font>& font = txt.font();
  if (font && !font->file.empty()) {
    int f = atlas_.face(font->file);
    if (f >= 0) return f;
  }
  return atlas_.face(resolveFontFile(engine_.resources(), font ? font->name : std::string(kDefaultFontName)));
}

void CanvasPainter::text(const Text& txt, const Matrix4& m, UiDrawList& out) {
  if (txt.text().empty()) return;
  Color tint = txt.tint();
  std::vector<TextRun> runs = txt.runs();
  TextLayoutSettings settings;
  settings.rect = txt.rectTransform()->rect();
  settings.alignment = txt.alignment();
  settings.horizontal = txt.horizontalOverflow();
  settings.vertical = txt.verticalOverflow();
  settings.lineSpacing = txt.lineSpacing();
  // Taken from the x axis alone: a node scaled 2 in x and 3 in y passes 2.
  settings.pixelsPerUnit = pixelScale(m);
  TextLayout layout = layoutText(atlas_, faceFor(txt), runs, settings);
  for (const GlyphQuad& q : layout.quads) {
    Color c{q.color.r * tint.r, q.color.g * tint.g, q.color.b * tint.b, q.color.a * tint.a};
    if (c.a <= 0) continue;
    // The page is looked up per glyph because the atlas may start over in a new texture during
    // layout. An italic glyph 20 units high is skewed by 4.
    out.addQuad(quadCorners(m, q.rect, q.italic ? q.rect.height * 0.2f : 0), q.uv, c, atlas_.texture(q.page));
  }
}

}  // namespace rr
