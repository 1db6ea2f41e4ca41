// Resource lookup below the data root, typed loaders and the asset cache.
#include "engine/assets/resources.hpp"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/log/format.hpp"

namespace rr {
namespace {
// Turns a resource path and a C++ type into a file, then into a cached asset. The loader table is
// shared by all Resources objects, while the root folder and the cache belong to each one. A load
// looks in the cache, then lets locateErased() check the path and try the type's endings, then
// runs the loader. A type therefore has to be registered before its first load.
struct LoaderEntry {
  std::vector<std::string> extensions;
  Resources::Loader load;
};

std::map<std::type_index, LoaderEntry>& loaders() {
  static std::map<std::type_index, LoaderEntry> table;
  return table;
}
}  // namespace

Resources::Resources(std::filesystem::path dataRoot) : root_(std::move(dataRoot)) {}

void Resources::setDataRoot(std::filesystem::path root) {
  // Cache keys hold no root, so without clearing, old assets would answer for the new folder.
  // Assets that callers still hold stay alive.
  root_ = std::move(root);
  cache_.clear();
}

void Resources::registerLoaderErased(std::type_index type, std::vector<std::string> extensions,
                                     Loader loader) {
  // Registering a type again replaces its endings and its loader.
  loaders()[type] = {std::move(extensions), std::move(loader)};
}

bool Resources::isSafePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
      path.find('\0') != std::string_view::npos)
    return false;
  std::size_t start = 0;
  // The <= lets a trailing slash be seen: for "a/" the last round starts at 2, finds an empty part
  // and refuses the path.
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    std::string_view part =
        path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

std::filesystem::path Resources::locateErased(std::type_index type, std::string_view resourcePath) const {
  if (!isSafePath(resourcePath)) return {};
  auto it = loaders().find(type);
  if (it == loaders().end()) return {};
  for (const std::string& ext : it->second.extensions) {
    // The ending is appended rather than replaced, so "v1.2" becomes "v1.2.png".
    std::filesystem::path file = root_ / (std::string(resourcePath) + ext);
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) return file;
  }
  return {};
}

std::shared_ptr<void> Resources::loadErased(std::type_index type, std::string_view resourcePath) {
  auto key = std::make_pair(type, std::string(resourcePath));
  if (auto hit = cache_.find(key); hit != cache_.end()) return hit->second;
  std::filesystem::path file = locateErased(type, resourcePath);
  // A miss is not cached, so a file added later is found by the next call.
  if (file.empty()) return nullptr;
  // at() finds its entry because a non-empty file means the type is registered. If the loader
  // throws, the cache stays as it was.
  std::shared_ptr<void> asset = loaders().at(type).load(file, std::string(resourcePath));
  if (asset) cache_.emplace(std::move(key), asset);
  return asset;
}

void Resources::unloadAll() { cache_.clear(); }

std::string readFileText(const std::filesystem::path& file, std::uintmax_t maxBytes) {
  std::error_code ec;
  auto status = std::filesystem::status(file, ec);
  if (ec || !std::filesystem::exists(status)) throw std::runtime_error("cannot open " + file.string());
  // A folder reads as a stream error, a device such as /dev/zero never ends: only plain files.
  if (!std::filesystem::is_regular_file(status))
    throw std::runtime_error(file.string() + " is not a regular file");
  std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec) throw std::runtime_error("cannot read " + file.string() + ": " + ec.message());
  // Checked before the buffer is allocated, so an oversized file costs no memory.
  if (size > maxBytes)
    throw std::runtime_error(
        format("{} is {} bytes long, more than the {} bytes allowed", file.string(), size, maxBytes));
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + file.string());
  std::string text(static_cast<std::size_t>(size), '\0');
  in.read(text.data(), static_cast<std::streamsize>(size));
  // The file may have shrunk since its size was read; keep what was there.
  text.resize(static_cast<std::size_t>(in.gcount()));
  return text;
}

}  // namespace rr
