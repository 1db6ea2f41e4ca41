// The core's asset loaders.
#include "engine/core/register_core_types.hpp"

#include "engine/assets/resources.hpp"
#include "engine/assets/template.hpp"
#include "engine/core/engine.hpp"

namespace rr {

// Registers the loaders for templates and text assets with Resources, once per process, as the
// static flag turns repeat calls into no-ops.
void registerCoreTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  Resources::registerLoader<Template>({".prefab"},
                                      [](const std::filesystem::path& file, const std::string& path) {
                                        // The engine is looked up when a file is loaded, not at
                                        // registration, so the current one at that moment supplies
                                        // the resources.
                                        return Template::loadFile(file, path, Engine::current().resources());
                                      });
  Resources::registerLoader<TextAsset>(
      {".txt", ".csv", ".json", ".bytes", ""},
      [](const std::filesystem::path& file, const std::string& path) {
        return std::make_shared<TextAsset>(TextAsset{path, readFileText(file)});
      });
}

}  // namespace rr
