// Lays out styled text in a rect: line breaks (at spaces, and between Chinese characters), alignment,
// line spacing, truncation; produces one quad per visible glyph in the rect's own units.
#pragma once
#include <vector>

#include "engine/render/font_atlas.hpp"
#include "engine/ui/text.hpp"

namespace rr {

struct GlyphQuad {
  Rect rect;  // local units, y up
  Rect uv;
  int page = 0;
  Color color;
  bool italic = false;
};

struct TextLayout {
  std::vector<GlyphQuad> quads;
  Vector2 size{0, 0};  // width of the widest line and height of the kept lines, in local units
  int lines = 0;
};

struct TextLayoutSettings {
  Rect rect;  // where the text goes, in local units
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontal = HorizontalWrapMode::Wrap;
  VerticalWrapMode vertical = VerticalWrapMode::Truncate;
  float lineSpacing = 1;
  float pixelsPerUnit = 1;  // screen pixels per local unit, so glyphs are rasterised sharp
};

TextLayout layoutText(FontAtlas& atlas, int face, const std::vector<TextRun>& runs,
                      const TextLayoutSettings& settings);

}  // namespace rr
