// One place that knows every layer's registration function.
#include "app/register_all_types.hpp"

#include "dev/register_dev_types.hpp"
#include "engine/audio/register_audio_types.hpp"
#include "engine/physics/register_physics_types.hpp"
#include "engine/render/register_render_types.hpp"
#include "engine/ui/register_ui_types.hpp"
#include "gameplay/register_gameplay_types.hpp"
#include "screens/register_screens_types.hpp"
#include "sdk/register_sdk_types.hpp"
#include "shell/boot/register_boot_types.hpp"
#include "shell/register_shell_types.hpp"

namespace rr::app {

// Calls the layers one after another: the engine's four, then the SDK, shell, screens, gameplay,
// boot and dev. Nothing here finds a layer by itself, so a new one needs both its include above
// and its call in this list.
void registerAllTypes() {
  registerUiTypes();
  registerRenderTypes();
  registerAudioTypes();
  registerPhysicsTypes();
  OrvoAdComponent::registerSdkTypes();
  registerShellTypes();
  registerScreensTypes();
  registerGameplayTypes();
  registerBootTypes();
  registerDevTypes();
}

}  // namespace rr::app
