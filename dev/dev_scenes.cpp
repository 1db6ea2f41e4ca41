// The table of developer scenes.
#include "dev/dev_scenes.hpp"

#include <array>
#include <utility>

#include "dev/dev_demo_scene.hpp"

namespace {

// Finds developer scenes by exact name in a compile-time table that both functions walk in order,
// so one new entry makes a scene startable and listed.
struct DevScene {
  std::string_view name;
  void (*build)();
};

// The captureless lambda converts to the plain function pointer and drops the canvas that
// buildDevDemoScene returns.
constexpr std::array kScenes = {DevScene{"dev/demo", [] { buildDevDemoScene(); }}};

}  // namespace

bool buildDevScene(std::string_view name) {
  for (const DevScene& scene : kScenes)
    if (scene.name == name) {
      scene.build();
      return true;
    }
  return false;
}

std::string devSceneNames() {
  std::string names;
  for (const DevScene& scene : kScenes) names += (names.empty() ? "" : ", ") + std::string(scene.name);
  return names;
}
