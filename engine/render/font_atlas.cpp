// FreeType glyph rasterising and shelf packing.
#include "engine/render/font_atlas.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cmath>
#include <set>

#include "engine/assets/installed_fonts.hpp"
#include "engine/assets/sprite.hpp"
#include "engine/log/format.hpp"
#include "engine/log/log.hpp"
#include "engine/render/font_files.hpp"

namespace rr {

// Rasterises glyphs with FreeType on first use and packs them in rows into one square texture,
// caching each by face, character, size and boldness. Faces are opened once per file and known by
// index, with a fallback font supplying characters that a face lacks. When a page fills up a fresh
// one replaces it and the cache is emptied, while the page before stays available to quads already
// built. New pixels reach the texture's users only through flush(), or through reset() for a page
// being retired.
struct FontAtlas::Impl {
  FT_Library library = nullptr;
  std::vector<FT_Face> faces;
  std::map<std::filesystem::path, int> byFile;
  std::set<std::filesystem::path> failed;
  int fallback = -2;  // -2: not looked up yet
};

FontAtlas::FontAtlas() : impl_(std::make_unique<Impl>()) {
  if (FT_Init_FreeType(&impl_->library) != 0) {
    log::error("text: FreeType cannot start; labels stay empty");
    impl_->library = nullptr;
  }
  reset();
}

FontAtlas::~FontAtlas() {
  // Faces go first, because closing the library would destroy them and leave these pointers
  // dangling.
  for (FT_Face f : impl_->faces) FT_Done_Face(f);
  if (impl_->library) FT_Done_FreeType(impl_->library);
}

int FontAtlas::face(const std::filesystem::path& file) {
  if (!impl_->library || file.empty()) return -1;
  if (auto it = impl_->byFile.find(file); it != impl_->byFile.end()) return it->second;
  FT_Face f = nullptr;
  if (FT_New_Face(impl_->library, file.c_str(), 0, &f) != 0) {
    // Reading is tried again at each request, but the error is logged once per file.
    if (impl_->failed.insert(file).second)
      log::error(format("text: cannot read font file {}", file.string()));
    return -1;
  }
  FT_Select_Charmap(f, FT_ENCODING_UNICODE);
  impl_->faces.push_back(f);
  // Faces are never removed before destruction, so an index stays valid and can serve in glyph
  // keys.
  int index = static_cast<int>(impl_->faces.size() - 1);
  impl_->byFile[file] = index;
  return index;
}

void FontAtlas::reset() {
  Image blank;
  blank.width = blank.height = kSize;
  blank.rgba.assign(static_cast<std::size_t>(kSize) * kSize * 4, 0);
  // Transparent texels are white rather than black, so filtering at glyph edges does not darken
  // the text.
  for (std::size_t i = 0; i < blank.rgba.size(); i += 4)
    blank.rgba[i] = blank.rgba[i + 1] = blank.rgba[i + 2] = 255;
  // flush() sees only the current page, so pending pixels of the old one must be applied now.
  if (texture_ && dirty_) texture_->apply();
  previous_ = texture_;
  texture_ = Texture::create(std::move(blank), "font atlas");
  ++page_;
  // Cached glyphs point into the old page and have to be rasterised again for the new one.
  glyphs_.clear();
  cursorX_ = cursorY_ = 1;
  shelf_ = 0;
  dirty_ = true;
}

bool FontAtlas::place(int w, int h, int& x, int& y) {
  if (w + 2 > kSize || h + 2 > kSize) return false;
  // Starts a new row below the tallest glyph of this one. Rows begin at 1 and keep a one pixel
  // gap: after glyphs 12 and 18 high in the first row, the next starts at 1 + 18 + 1 = 20.
  if (cursorX_ + w + 1 > kSize) {
    cursorX_ = 1;
    cursorY_ += shelf_ + 1;
    shelf_ = 0;
  }
  if (cursorY_ + h + 1 > kSize) return false;
  x = cursorX_;
  y = cursorY_;
  cursorX_ += w + 1;
  shelf_ = std::max(shelf_, h);
  return true;
}

LineMetrics FontAtlas::metrics(int faceIndex, int pixels) {
  if (faceIndex < 0 || faceIndex >= static_cast<int>(impl_->faces.size())) {
    // Without a face, plausible proportions keep the layout working: 20 pixels give 16 up, 4 down
    // and a line of 24.
    return {pixels * 0.8f, pixels * 0.2f, pixels * 1.2f};
  }
  FT_Face f = impl_->faces[static_cast<std::size_t>(faceIndex)];
  FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(std::max(1, pixels)));
  const FT_Size_Metrics& m = f->size->metrics;
  // FreeType counts in 1/64 pixel and gives the descender as negative, so its sign is turned.
  return {m.ascender / 64.0f, -m.descender / 64.0f, m.height / 64.0f};
}

Glyph FontAtlas::glyph(int faceIndex, char32_t codepoint, int pixels, bool bold) {
  auto key = std::make_tuple(faceIndex, codepoint, pixels, bold);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  Glyph g;
  // A character that cannot be loaded or rendered still takes up half its size in width.
  g.advance = pixels * 0.5f;
  if (faceIndex >= 0 && faceIndex < static_cast<int>(impl_->faces.size())) {
    FT_Face f = impl_->faces[static_cast<std::size_t>(faceIndex)];
    FT_UInt index = FT_Get_Char_Index(f, codepoint);
    if (index == 0) {
      // Borrow the character from the CJK font when this face lacks it.
      if (impl_->fallback == -2) impl_->fallback = face(fallbackFontFile());
      // A fallback that failed to open is remembered as -1 and not looked up again.
      if (impl_->fallback >= 0 && impl_->fallback != faceIndex) {
        FT_Face fb = impl_->faces[static_cast<std::size_t>(impl_->fallback)];
        if (FT_Get_Char_Index(fb, codepoint) != 0) {
          Glyph borrowed = glyph(impl_->fallback, codepoint, pixels, bold);
          // Also stored under the requesting face's key, so the next lookup skips the detour.
          return glyphs_.emplace(key, borrowed).first->second;
        }
      }
    }
    // Set for every glyph, as one face serves all sizes and may have been left at another.
    FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(std::max(1, pixels)));
    if (FT_Load_Glyph(f, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) == 0) {
      FT_GlyphSlot slot = f->glyph;
      // Emboldens by 1/24 of the size: at 24 pixels that is 64 units, or one pixel, which is also
      // added to the advance.
      FT_Pos strength = bold ? std::max<FT_Pos>(1, pixels * 64 / 24) : 0;
      if (bold && slot->format == FT_GLYPH_FORMAT_OUTLINE) FT_Outline_Embolden(&slot->outline, strength);
      if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0) {
        const FT_Bitmap& bm = slot->bitmap;
        g.advance = (slot->advance.x + strength) / 64.0f;
        g.left = static_cast<float>(slot->bitmap_left);
        g.top = static_cast<float>(slot->bitmap_top);
        int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
        int x = 0, y = 0;
        if (w > 0 && h > 0) {
          if (!place(w, h, x, y)) {
            // The atlas is full: start a new one; what was drawn this frame keeps the old texture.
            reset();
            return glyph(faceIndex, codepoint, pixels, bold);
          }
          for (int row = 0; row < h; ++row)
            for (int col = 0; col < w; ++col) {
              unsigned char a = bm.buffer[row * bm.pitch + col];
              // FreeType's rows run downward but the image's run upward, so y is mirrored. Empty
              // pixels are skipped, as the page starts out transparent.
              if (a) texture_->setPixel(x + col, kSize - 1 - (y + row), Color{1, 1, 1, a / 255.0f});
            }
          dirty_ = true;
          g.width = static_cast<float>(w);
          g.height = static_cast<float>(h);
          float k = static_cast<float>(kSize);
          // The rectangle's origin is the glyph's lower edge after mirroring: y 1 and height 10
          // fill rows kSize - 11 to kSize - 2.
          g.uv = Rect(x / k, (k - y - h) / k, w / k, h / k);
          g.page = page_;
        }
      }
    }
  }
  // Blank and failed glyphs are cached too, so a space is loaded only once per page.
  return glyphs_.emplace(key, g).first->second;
}

std::shared_ptr<Texture> FontAtlas::texture(int page) const {
  // Only the current page and the one before it can be found; older numbers give null.
  if (page == page_) return texture_;
  if (page == page_ - 1) return previous_;
  return nullptr;
}

void FontAtlas::flush() {
  if (!dirty_) return;
  texture_->apply();
  dirty_ = false;
}

}  // namespace rr
