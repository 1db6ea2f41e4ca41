// Text layout.
#include "engine/render/text_layout.hpp"

#include <cmath>

#include "engine/render/utf8.hpp"

namespace rr {
namespace {

// Turns styled runs into positioned glyph quads in four passes. The runs are first flattened into
// one list of items, each a character with its glyph and its advance; lines are then index ranges
// over that list. Next the lines are measured and those that do not fit are dropped, and last the
// kept ones are placed from the top down. Glyphs are fetched at screen pixel size and every
// measure is divided by the pixels per unit, so the result is in local units.
struct Item {
  char32_t cp;
  std::size_t run;
  Glyph glyph;
  float advance;  // local units
  int pixels;
};

bool breaksAnywhere(char32_t c) {
  // Chinese, Japanese and Korean text may break between any two characters.
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x3000 && c <= 0x303F);
}

struct Line {
  std::size_t begin, end;  // items
  float width = 0;
  float ascent = 0, height = 0;
};

}  // namespace

TextLayout layoutText(FontAtlas& atlas, int face, const std::vector<TextRun>& runs,
                      const TextLayoutSettings& s) {
  TextLayout out;
  float ppu = s.pixelsPerUnit > 1e-4f ? s.pixelsPerUnit : 1.0f;
  std::vector<Item> items;
  for (std::size_t r = 0; r < runs.size(); ++r) {
    int px = std::max(1, static_cast<int>(std::lround(runs[r].size * ppu)));
    for (char32_t c : decodeUtf8(runs[r].text)) {
      if (c == '\r') continue;
      // A newline stays in the list as an item without glyph or width, so the line breaker finds
      // it and an empty line has something to take its size from.
      Glyph g = c == '\n' ? Glyph{} : atlas.glyph(face, c, px, runs[r].bold);
      items.push_back({c, r, g, c == '\n' ? 0.0f : g.advance / ppu, px});
    }
  }
  auto lineMetrics = [&](Line& line) {
    // An empty line takes the size of the run it sits in.
    std::size_t from = line.begin, to = std::max(line.end, std::min(line.begin + 1, items.size()));
    // Used when the line has no item at all, as with empty text or after a final newline.
    int px = runs.empty() ? 1 : std::max(1, static_cast<int>(std::lround(runs.front().size * ppu)));
    if (from < to && from < items.size()) px = items[from].pixels;
    LineMetrics m = atlas.metrics(face, px);
    line.ascent = m.ascender / ppu;
    line.height = m.lineHeight / ppu;
    for (std::size_t i = from; i < to && i < items.size(); ++i) {
      LineMetrics mi = atlas.metrics(face, items[i].pixels);
      line.ascent = std::max(line.ascent, mi.ascender / ppu);
      line.height = std::max(line.height, mi.lineHeight / ppu);
    }
  };

  // Break into lines.
  auto widthOf = [&](std::size_t from, std::size_t to) {
    float w = 0;
    for (std::size_t k = from; k < to; ++k) w += items[k].advance;
    return w;
  };
  auto isSpace = [](char32_t c) { return c == ' ' || c == '\t'; };
  std::vector<Line> lines;
  bool wrap = s.horizontal == HorizontalWrapMode::Wrap && s.rect.width > 0;
  Line current{0, 0};
  std::size_t lastBreak = 0;  // a line may end before this item (0: no place yet)
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Item& it = items[i];
    if (it.cp == '\n') {
      current.end = i;
      lines.push_back(current);
      current = {i + 1, i + 1};
      lastBreak = 0;
      continue;
    }
    bool space = isSpace(it.cp);
    // Spaces never start a new line; they may hang over the edge. A line needs at least one item
    // before it can wrap, so a glyph wider than the rect still gets placed.
    if (wrap && !space && current.end > current.begin && current.width + it.advance > s.rect.width + 1e-3f) {
      // Without a break place the word is cut at this character. With advances of 10 and a width
      // of 50, "aaa bbb" overflows at the second b; the cut falls at the space, and the next line
      // starts with the first b.
      std::size_t cut = lastBreak > current.begin ? lastBreak : i;
      lines.push_back({current.begin, cut, widthOf(current.begin, cut)});
      std::size_t next = cut;
      while (next < i && isSpace(items[next].cp)) ++next;
      current = {next, i, widthOf(next, i)};
      lastBreak = 0;
    }
    if (space || (breaksAnywhere(it.cp) && i > current.begin)) lastBreak = i;
    current.width += it.advance;
    current.end = i + 1;
    if (breaksAnywhere(it.cp)) lastBreak = i + 1;
  }
  // Pushed even when empty, so empty text still counts as one line.
  lines.push_back(current);

  // Metrics, and lines that fit (the first line always shows).
  float total = 0;
  std::size_t kept = 0;
  for (Line& line : lines) {
    lineMetrics(line);
    float h = line.height * (kept == 0 ? 1.0f : s.lineSpacing);
    if (s.vertical == VerticalWrapMode::Truncate && kept > 0 && total + h > s.rect.height + 1e-3f) break;
    total += h;
    ++kept;
  }
  lines.resize(kept);
  Vector2 anchor = anchorFraction(s.alignment);
  // An anchor.y of 1 puts the text's top at the rect's top; 0 puts its bottom at the rect's
  // bottom.
  float top = s.rect.yMax() - (s.rect.height - total) * (1 - anchor.y);
  float y = top;
  for (std::size_t l = 0; l < lines.size(); ++l) {
    Line& line = lines[l];
    // Trailing spaces do not count for alignment.
    float width = line.width;
    for (std::size_t k = line.end; k > line.begin && (items[k - 1].cp == ' ' || items[k - 1].cp == '\t'); --k)
      width -= items[k - 1].advance;
    out.size.x = std::max(out.size.x, width);
    // The line's largest ascent sets the baseline, so runs of different sizes stand on the same
    // one.
    float baseline = y - line.ascent;
    float pen = s.rect.x + (s.rect.width - width) * anchor.x;
    for (std::size_t i = line.begin; i < line.end; ++i) {
      const Item& it = items[i];
      // Glyphs without a bitmap give no quad but still move the pen.
      if (it.glyph.width > 0 && it.glyph.height > 0) {
        GlyphQuad q;
        q.rect = Rect(pen + it.glyph.left / ppu, baseline + (it.glyph.top - it.glyph.height) / ppu,
                      it.glyph.width / ppu, it.glyph.height / ppu);
        q.uv = it.glyph.uv;
        q.page = it.glyph.page;
        q.color = runs[it.run].color;
        q.italic = runs[it.run].italic;
        out.quads.push_back(q);
      }
      pen += it.advance;
    }
    y -= line.height * (l + 1 < lines.size() ? s.lineSpacing : 1.0f);
  }
  out.size.y = total;
  out.lines = static_cast<int>(lines.size());
  return out;
}

}  // namespace rr
