// Object templates are data files: any text is either a template that instantiates and goes again,
// or is refused with a TemplateError naming the file and the problem.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "engine/assets/template.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/register_core_types.hpp"

namespace {
rr::Engine& engine() {
  static rr::Engine* instance = [] {
    rr::registerCoreTypes();
    rr::EngineOptions options;
    options.dataRoot = std::filesystem::temp_directory_path() / "rr-template-fuzz-data";
    return new rr::Engine(options);
  }();
  return *instance;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  rr::Engine& e = engine();
  std::shared_ptr<rr::Template> parsed;
  try {
    parsed = rr::Template::parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz",
                                 e.resources());
  } catch (const rr::TemplateError&) {
    return 0;
  }
  try {
    rr::GameObject* go = rr::instantiate(*parsed);
    if (go) rr::destroyImmediate(go);
  } catch (const rr::TemplateError&) {
  }
  return 0;
}
