// Picture and font assets: textures (decoded pixels), sprites (a part of a texture) and font handles.
#pragma once
#include <climits>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/image/image.hpp"
#include "engine/math/math.hpp"
#include "engine/math/rect.hpp"

namespace rr {

// Pixels the renderer uploads. Code that edits pixels calls apply() so that the renderer sees a new
// revision and uploads again.
class Texture {
 public:
  explicit Texture(Image image, std::string name = {});
  static std::shared_ptr<Texture> create(Image image, std::string name = {});
  // Decodes PNG or JPEG bytes (a download, a Base64 payload); null with `error` set when they are not.
  static std::shared_ptr<Texture> decode(std::string_view bytes, std::string name = {},
                                         std::string* error = nullptr);

  const std::string& name() const { return name_; }
  int width() const { return image_.width; }
  int height() const { return image_.height; }
  const Image& image() const { return image_; }
  // Pixel (x, y) with y = 0 the bottom row, as UI coordinates run. Out of range reads clear.
  Color getPixel(int x, int y) const;
  void setPixel(int x, int y, const Color& c);
  void apply();
  std::uint64_t revision() const { return revision_; }
  // Rows y (0 = bottom) whose pixels the last apply() published, for a reader that holds the revision
  // before it; nullopt when the reader is further behind (or has seen none) and must take the whole picture.
  // A glyph added to a large atlas then costs its own rows, not the whole picture.
  struct RowSpan {
    int first = 0, count = 0;
  };
  std::optional<RowSpan> rowsChangedSince(std::uint64_t seen) const;

 private:
  Image image_;
  std::string name_;
  std::uint64_t revision_ = 1;
  int pendingLow_ = INT_MAX, pendingHigh_ = -1;  // rows set since the last apply()
  RowSpan published_;
};

// A part of a texture in pixels (origin lower left), with its pivot as a fraction of that part.
class Sprite {
 public:
  static std::shared_ptr<Sprite> create(std::shared_ptr<Texture> texture, Rect pixelRect,
                                        Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100);
  // The whole picture as one sprite, pivot at the centre.
  static std::shared_ptr<Sprite> fromImage(Image image, std::string name = {});

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  const Rect& rect() const { return rect_; }
  Vector2 pivot() const { return pivot_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  // Texture coordinates of the sprite's part, 0..1 with v = 0 at the bottom.
  Rect uvRect() const;
  // Nine-slice borders in pixels: left, bottom, right, top.
  Vector4 border() const { return border_; }
  void setBorder(Vector4 b) { border_ = b; }

 private:
  std::shared_ptr<Texture> texture_;
  Rect rect_;
  Vector2 pivot_{0.5f, 0.5f};
  float pixelsPerUnit_ = 100;
  Vector4 border_{0, 0, 0, 0};
  std::string name_;
};

// A font asset: the renderer reads the glyphs from `file`.
struct Font {
  std::string name;  // resource path, "Fonts/Default"
  std::filesystem::path file;
  // A ".font" reference whose installed font is missing (the fallback font stands in): that font's name.
  std::string missingInstalled;
};

// The installed font a ".font" reference text names ({"installed": "wqy-microhei.ttc"}); throws
// std::runtime_error starting with `where` for any other text.
std::string installedFontName(std::string_view text, const std::string& where);

// Asset loaders for Texture, Sprite (PNG, JPEG) and Font (TTF, OTF, TTC, .font references); registered
// with the UI types (registerUiTypes()).
void registerPictureAndFontLoaders();

}  // namespace rr
