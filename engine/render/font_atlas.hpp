// Glyphs rasterised by FreeType into one texture shared by all UI text, with line metrics per size.
// Faces missing a character borrow it from the system's CJK font.
#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/math/rect.hpp"

namespace rr {

class Texture;

struct Glyph {
  Rect uv;                      // in the atlas texture (v = 0 at the bottom)
  float width = 0, height = 0;  // bitmap size in pixels
  float left = 0, top = 0;      // bitmap offset from the pen on the baseline, y up
  float advance = 0;            // pixels to the next pen position
  int page = 0;                 // which atlas texture holds it
};

struct LineMetrics {
  float ascender = 0;   // pixels above the baseline
  float descender = 0;  // pixels below it (positive)
  float lineHeight = 0;
};

class FontAtlas {
 public:
  static constexpr int kSize = 1024;

  FontAtlas();
  ~FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  // A face for the font file (the first face of a collection), loaded once; -1 when it cannot be read
  // (logged once per file).
  int face(const std::filesystem::path& file);
  // The glyph of `codepoint` at `pixels` size; rasterised on first use.
  Glyph glyph(int face, char32_t codepoint, int pixels, bool bold);
  LineMetrics metrics(int face, int pixels);

  // The atlas picture (white, with coverage as alpha). When it fills up it starts over in a new texture.
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  // The texture of a glyph's page: the current one, or the one before it (for text laid out while
  // the atlas started over).
  std::shared_ptr<Texture> texture(int page) const;
  // Makes glyphs added since the last call visible to the renderer.
  void flush();
  std::size_t glyphCount() const { return glyphs_.size(); }

 private:
  struct Impl;
  bool place(int w, int h, int& x, int& y);
  void reset();

  std::unique_ptr<Impl> impl_;
  std::shared_ptr<Texture> texture_;
  std::shared_ptr<Texture> previous_;
  int page_ = -1;
  std::map<std::tuple<int, char32_t, int, bool>, Glyph> glyphs_;
  int cursorX_ = 1, cursorY_ = 1, shelf_ = 0;
  bool dirty_ = false;
};

}  // namespace rr
