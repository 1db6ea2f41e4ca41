// The render module's components and asset loader.
#include "engine/render/register_render_types.hpp"

#include "engine/assets/data_checks.hpp"
#include "engine/assets/resources.hpp"
#include "engine/core/component_registry.hpp"
#include "engine/core/engine.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/ui_shader_source.hpp"

namespace rr {

// Makes the render module known to the engine's registries: component types by name, file loaders
// by extension, and a data check over the material files. The static flag spans the whole process,
// so later calls return before adding anything twice.
void registerRenderTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  auto& registry = ComponentRegistry::instance();
  registry.add<Camera>("Camera");
  registry.add<Light>("Light");
  registry.add<MeshFilter>("MeshFilter");
  registry.add<MeshRenderer>("MeshRenderer");
  registry.add<ParticleSystem>("ParticleSystem");
  // The engine's resources are looked up when a file loads, not at registration, so each material
  // is parsed against the engine current at that moment.
  Resources::registerLoader<Material>(
      {".mat"}, [](const std::filesystem::path& file, const std::string& path) {
        return Material::parse(readFileText(file), path, Engine::current().resources());
      });
  Resources::registerLoader<UiShaderSource>(
      {".glsl"}, [](const std::filesystem::path& file, const std::string& path) {
        return std::make_shared<UiShaderSource>(UiShaderSource{path, readFileText(file)});
      });
  // The check is only stored here; its body runs when the registry calls it with a report.
  DataCheckRegistry::instance().add(
      "engine.materials", [](DataCheckReport& r) { checkEveryFile<Material>(r, ".mat", "materials"); },
      DataCheckStage::EveryFile);
}

}  // namespace rr
