// Textures, sprites and fonts, and their resource loaders.
#include "engine/assets/sprite.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

#include "engine/assets/data_checks.hpp"
#include "engine/assets/installed_fonts.hpp"
#include "engine/assets/resources.hpp"
#include "engine/json/json.hpp"
#include "engine/json/json_text.hpp"
#include "engine/log/format.hpp"
#include "engine/log/log.hpp"

namespace rr {
namespace {
// Clamping comes before scaling, so 1.7 gives 255 and -0.2 gives 0 instead of wrapping around in
// the byte. Values are rounded, not cut: 0.5 is 127.5 and becomes 128.
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::lround(math::clamp01(v) * 255.0f)); }
const std::vector<std::string> kImageExtensions{".png", ".jpg", ".jpeg"};

// Shared by the Texture and Sprite loaders. A file that exists but cannot be decoded is an
// exception, as Resources expects of a loader; the resource path becomes the texture's name.
std::shared_ptr<Texture> loadTextureFile(const std::filesystem::path& file, const std::string& path) {
  std::string error;
  auto image = decodeImage(readFileText(file), &error);
  if (!image)
    throw std::runtime_error(format("image '{}' ({}) cannot be decoded: {}", path, file.string(), error));
  return Texture::create(std::move(*image), path);
}

// A ".font" file names an installed font instead of shipping one: {"installed": "wqy-microhei.ttc"}. When
// that font is not installed the text falls back to the default font (logged once per font).
std::shared_ptr<Font> loadInstalledFontRef(const std::filesystem::path& file, const std::string& path) {
  std::string name = installedFontName(readFileText(file), format("font '{}' ({})", path, file.string()));
  std::filesystem::path installed = findInstalledFont(name);
  std::string missing;
  // A missing font does not fail the load: its name is kept in the Font, where the "engine.fonts"
  // check finds it. If the fallback is missing too, the Font is still returned, with an empty file
  // path.
  if (installed.empty()) {
    missing = name;
    installed = fallbackFontFile();
    log::error(format("font '{}': the installed font '{}' was not found below the system font folders; {}",
                      path, name, installed.empty() ? "text will not show" : "using " + installed.string()));
  }
  return std::make_shared<Font>(Font{path, installed, missing});
}
}  // namespace

std::string installedFontName(std::string_view text, const std::string& where) {
  std::string error;
  std::optional<Json> parsed = tryParseJson(text, &error);
  if (!parsed) throw std::runtime_error(format("{}: not valid JSON: {}", where, error));
  const Json& j = *parsed;
  // The order matters: each test relies on the ones before it, so the member is read only once it
  // is known to exist, and as a string only once it is known to be one. Other members are ignored.
  if (!j.is_object() || !j.contains("installed") || !j["installed"].is_string() ||
      j["installed"].get_ref<const std::string&>().empty())
    throw std::runtime_error(format("{}: expected {{\"installed\": \"<font file name>\"}}", where));
  return j["installed"].get<std::string>();
}

Texture::Texture(Image image, std::string name) : image_(std::move(image)), name_(std::move(name)) {}

std::shared_ptr<Texture> Texture::create(Image image, std::string name) {
  return std::make_shared<Texture>(std::move(image), std::move(name));
}

// For bytes that did not come from a data file: failure is a null return with the decoder's
// message in `error`, where loadTextureFile() throws.
std::shared_ptr<Texture> Texture::decode(std::string_view bytes, std::string name, std::string* error) {
  auto image = decodeImage(bytes, error);
  if (!image) return nullptr;
  return create(std::move(*image), std::move(name));
}

namespace {
// Byte offset of pixel (x, y): stored top row first, while UI rows count from the bottom.
std::size_t pixelOffset(const Image& image, int x, int y) {
  // In a picture 4 wide and 3 high, pixel (1, 0) is in the last stored row: ((3 - 1 - 0) * 4 + 1)
  // * 4 = 36. The factors are widened before multiplying so that a large picture does not overflow
  // int. Callers check the range of x and y first.
  return (static_cast<std::size_t>(image.height - 1 - y) * static_cast<std::size_t>(image.width) +
          static_cast<std::size_t>(x)) *
         4;
}
}  // namespace

Color Texture::getPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width() || y >= height()) return Color::clear();
  std::size_t i = pixelOffset(image_, x, y);
  const auto& p = image_.rgba;
  return {p[i] / 255.0f, p[i + 1] / 255.0f, p[i + 2] / 255.0f, p[i + 3] / 255.0f};
}

// Out-of-range pixels are dropped before the pending rows are touched. The revision stays as it is
// until apply(), so many pixels can be set for one upload.
void Texture::setPixel(int x, int y, const Color& c) {
  if (x < 0 || y < 0 || x >= width() || y >= height()) return;
  std::size_t i = pixelOffset(image_, x, y);
  auto& p = image_.rgba;
  p[i] = toByte(c.r);
  p[i + 1] = toByte(c.g);
  p[i + 2] = toByte(c.b);
  p[i + 3] = toByte(c.a);
  pendingLow_ = std::min(pendingLow_, y);
  pendingHigh_ = std::max(pendingHigh_, y);
}

void Texture::apply() {
  // The span runs from the lowest to the highest row set, with untouched rows between them
  // included: rows 3 and 7 publish {3, 5}. With nothing set since the last call it is empty, yet
  // the revision still rises.
  published_ = pendingHigh_ < pendingLow_ ? RowSpan{} : RowSpan{pendingLow_, pendingHigh_ - pendingLow_ + 1};
  // Low above high means "no rows"; from these values the first setPixel() sets both ends to its
  // own row.
  pendingLow_ = INT_MAX;
  pendingHigh_ = -1;
  ++revision_;
}

std::optional<Texture::RowSpan> Texture::rowsChangedSince(std::uint64_t seen) const {
  // Just one span is kept, so it serves a reader exactly one revision behind. At revision 5, seen
  // 4 gets the span and seen 3 gets nullopt; so does seen 5, so a reader should compare revision()
  // before asking.
  if (seen == 0 || seen + 1 != revision_) return std::nullopt;
  return published_;
}

std::shared_ptr<Sprite> Sprite::create(std::shared_ptr<Texture> texture, Rect pixelRect, Vector2 pivot,
                                       float pixelsPerUnit) {
  if (!texture) return nullptr;
  auto s = std::make_shared<Sprite>();
  // The name has to be taken before the next line moves the texture away.
  s->name_ = texture->name();
  s->texture_ = std::move(texture);
  s->rect_ = pixelRect;
  s->pivot_ = pivot;
  // Zero and negative values fall back to 100, so the stored scale can be divided by.
  s->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
  return s;
}

std::shared_ptr<Sprite> Sprite::fromImage(Image image, std::string name) {
  auto texture = Texture::create(std::move(image), std::move(name));
  // Measured before `texture` is moved into the sprite.
  Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  return create(std::move(texture), whole);
}

Rect Sprite::uvRect() const {
  // Without a texture, or with an empty one, the answer is the full range, which avoids dividing
  // by zero. Otherwise a part {64, 32, 64, 32} of a 256 x 128 texture gives {0.25, 0.25, 0.25,
  // 0.25}.
  if (!texture_ || texture_->width() <= 0 || texture_->height() <= 0) return {0, 0, 1, 1};
  float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
  return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

void registerPictureAndFontLoaders() {
  Resources::registerLoader<Texture>(kImageExtensions, loadTextureFile);
  Resources::registerLoader<Sprite>(
      kImageExtensions, [](const std::filesystem::path& file, const std::string& path) {
        // Decodes the file itself instead of asking Resources for the Texture, so a path loaded
        // both as Texture and as Sprite has two separate pixel copies; edits to one do not show in
        // the other.
        auto texture = loadTextureFile(file, path);
        Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
        return Sprite::create(std::move(texture), whole);
      });
  Resources::registerLoader<Font>(
      {".ttf", ".otf", ".ttc", ".font"}, [](const std::filesystem::path& file, const std::string& path) {
        if (file.extension() == ".font") return loadInstalledFontRef(file, path);
        // Opens the file merely to prove it readable; its content is not parsed here.
        if (!std::ifstream(file, std::ios::binary))
          throw std::runtime_error(format("font '{}' ({}) cannot be read", path, file.string()));
        return std::make_shared<Font>(Font{path, file});
      });
  DataCheckRegistry::instance().add(
      "engine.fonts",
      [](DataCheckReport& r) {
        // A missing installed font loads without an exception, so the sweep alone would not notice
        // it; this callback turns the kept name into a problem.
        checkEveryFile<Font>(r, ".font", "font references", [&](const Font& font, const std::string& file) {
          if (!font.missingInstalled.empty())
            r.problem(file,
                      format("the installed font \"{}\" is not installed here: the text would show in the "
                             "fallback font",
                             font.missingInstalled));
        });
      },
      DataCheckStage::EveryFile);
}

}  // namespace rr
