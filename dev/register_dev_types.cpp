// Dev component classes.
#include "dev/register_dev_types.hpp"

#include "dev/image_flow.hpp"
#include "dev/joystick.hpp"
#include "dev/scratch_test.hpp"
#include "dev/screen_shot.hpp"
#include "dev/show_fps.hpp"
#include "dev/test_game_ui.hpp"
#include "dev/test_scene.hpp"
#include "engine/core/component_registry.hpp"

// Enters the dev and test components in the shared component registry. Each string is the name a
// component is looked up by, so it has to stay in step with the data that uses it.
void registerDevTypes() {
  auto& registry = rr::ComponentRegistry::instance();
  registry.add<show_fps>("show_fps");
  registry.add<ImageFlow>("ImageFlow");
  registry.add<joystick>("joystick");
  registry.add<ScratchTest>("ScratchTest");
  registry.add<ScreenShot>("ScreenShot");
  registry.add<TestGameUI>("TestGameUI");
  registry.add<TestScene>("TestScene");
}
