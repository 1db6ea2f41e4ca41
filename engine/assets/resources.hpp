// Loading assets by resource path below the data root ("UGUI/UI_Prefabs/UI_Main" -> data/....prefab).
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace rr {

// Plain text or bytes of a data file (.csv, .json, .txt).
struct TextAsset {
  std::string path;  // resource path
  std::string text;
};

class Resources {
 public:
  // Reads an asset of kind T from a file; throws on a file that exists but cannot be read as T.
  using Loader = std::function<std::shared_ptr<void>(const std::filesystem::path& file,
                                                     const std::string& resourcePath)>;

  explicit Resources(std::filesystem::path dataRoot);

  const std::filesystem::path& dataRoot() const { return root_; }
  void setDataRoot(std::filesystem::path root);

  // Registers how assets of kind T are read, with the file endings tried in order (".png", ".jpg").
  template <class T>
  static void registerLoader(
      std::vector<std::string> extensions,
      std::function<std::shared_ptr<T>(const std::filesystem::path&, const std::string&)> load) {
    Loader erased = [load = std::move(load)](const std::filesystem::path& f, const std::string& p) {
      return std::static_pointer_cast<void>(load(f, p));
    };
    registerLoaderErased(typeid(T), std::move(extensions), std::move(erased));
  }

  // The asset, loaded on first use and kept; null when no file exists for the path or kind.
  template <class T>
  std::shared_ptr<T> load(std::string_view resourcePath) {
    return std::static_pointer_cast<T>(loadErased(typeid(T), resourcePath));
  }
  // The file an asset of kind T would be read from, or empty when there is none.
  template <class T>
  std::filesystem::path locate(std::string_view resourcePath) const {
    return locateErased(typeid(T), resourcePath);
  }
  // Drops cached assets (all, or those of one path).
  void unloadAll();

  // A resource path is a relative path of names; "..", absolute paths and empty segments are
  // refused so that data can never reach outside the data root.
  static bool isSafePath(std::string_view resourcePath);

 private:
  static void registerLoaderErased(std::type_index type, std::vector<std::string> extensions, Loader loader);
  std::shared_ptr<void> loadErased(std::type_index type, std::string_view resourcePath);
  std::filesystem::path locateErased(std::type_index type, std::string_view resourcePath) const;

  std::filesystem::path root_;
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>, std::less<>> cache_;
};

// The largest file the program reads whole (data, scripts, tables): far above any shipped file.
inline constexpr std::uintmax_t kMaxReadFileBytes = 64u << 20;

// The whole content of a regular file of at most `maxBytes`; throws std::runtime_error naming the
// file and the reason when it is missing, not a regular file (a folder, a device, a pipe), too
// large or cannot be read.
std::string readFileText(const std::filesystem::path& file, std::uintmax_t maxBytes = kMaxReadFileBytes);

// Resources of the current engine.
Resources& currentResources();
template <class T>
std::shared_ptr<T> loadResource(std::string_view resourcePath) {
  return currentResources().load<T>(resourcePath);
}

}  // namespace rr
