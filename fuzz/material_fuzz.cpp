// Materials and font references are data files: any text is either read or refused with the
// loader's own error naming the file.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string_view>

#include "engine/assets/resources.hpp"
#include "engine/assets/sprite.hpp"
#include "engine/render/material.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static rr::Resources resources(std::filesystem::temp_directory_path() / "rr-material-fuzz-data");
  std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    (void)rr::Material::parse(text, "fuzz", resources);
  } catch (const rr::MaterialError&) {
  }
  try {
    (void)rr::installedFontName(text, "Fonts/fuzz");
  } catch (const std::runtime_error&) {
  }
  return 0;
}
