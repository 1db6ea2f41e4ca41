// Installed font lookup.
#include "engine/assets/installed_fonts.hpp"

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace rr {
namespace {

// Finds a font by walking the font folders in order and taking the first file whose name matches
// exactly, ending included. Results are kept per name for the life of the process, misses too, so
// a font installed later is not seen until a restart.
std::vector<std::filesystem::path> fontFolders() {
  std::vector<std::filesystem::path> folders{"/usr/share/fonts", "/usr/local/share/fonts"};
  // Only one user folder is added: HOME counts only when XDG_DATA_HOME is unset or empty.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
    folders.emplace_back(std::filesystem::path(data) / "fonts");
  else if (const char* home = std::getenv("HOME"); home && *home)
    folders.emplace_back(std::filesystem::path(home) / ".local/share/fonts");
  return folders;
}

std::filesystem::path search(std::string_view fileName) {
  for (const auto& folder : fontFolders()) {
    std::error_code ec;
    // A folder that is missing or cannot be read sets ec, which ends its walk without throwing and
    // moves on to the next.
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      if (it->path().filename() == fileName && it->is_regular_file(ec)) return it->path();
    }
  }
  return {};
}

}  // namespace

std::filesystem::path findInstalledFont(std::string_view fileName) {
  static std::map<std::string, std::filesystem::path, std::less<>> found;
  if (auto it = found.find(fileName); it != found.end()) return it->second;
  return found.emplace(std::string(fileName), search(fileName)).first->second;
}

std::filesystem::path fallbackFontFile() { return findInstalledFont("wqy-microhei.ttc"); }

}  // namespace rr
