// The core's asset loaders.
#include "engine/core/register_core_types.hpp"

#include "engine/assets/data_checks.hpp"
#include "engine/assets/resources.hpp"
#include "engine/assets/template.hpp"
#include "engine/core/engine.hpp"

namespace rr {

void registerCoreTypes() {
  // A second call returns here, so neither the loaders nor the checks are added twice.
  static bool done = false;
  if (done) return;
  done = true;
  Resources::registerLoader<Template>({".prefab"},
                                      [](const std::filesystem::path& file, const std::string& path) {
                                        // Engine::current() is asked at each load, not at
                                        // registration, so the template gets the resources of the
                                        // engine that is current then.
                                        return Template::loadFile(file, path, Engine::current().resources());
                                      });
  Resources::registerLoader<TextAsset>(
      {".txt", ".csv", ".json", ".bytes", ""},
      [](const std::filesystem::path& file, const std::string& path) {
        return std::make_shared<TextAsset>(TextAsset{path, readFileText(file)});
      });
  auto& checks = DataCheckRegistry::instance();
  // EngineOptions{} is built fresh here, so the check covers the default start scene, not one
  // chosen in a running engine's options.
  checks.add("engine.start-scene",
             [](DataCheckReport& r) { r.requiredTemplate(EngineOptions{}.startScene); });
  // Every template reads, and every asset it names is there.
  checks.add(
      "engine.templates",
      [](DataCheckReport& r) {
        checkEveryFile<Template>(r, ".prefab", "templates", [&](const Template& t, const std::string& file) {
          // One problem per missing name: a template that lacks three assets gives three entries
          // under its own file.
          for (const std::string& missing : t.missingAssets()) r.problem(file, missing);
        });
      },
      DataCheckStage::EveryFile);
}

}  // namespace rr
