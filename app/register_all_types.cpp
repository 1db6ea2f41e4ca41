// One place that knows every layer's registration function.
#include "app/register_all_types.hpp"

#include "engine/audio/register_audio_types.hpp"
#include "engine/physics/register_physics_types.hpp"
#include "engine/render/register_render_types.hpp"
#include "engine/ui/register_ui_types.hpp"
#if RR_WITH_SDK
#include "sdk/register_sdk_types.hpp"
#endif
#if RR_WITH_SHELL
#include "shell/register_shell_types.hpp"
#endif
#if RR_WITH_SCREENS
#include "screens/register_screens_types.hpp"
#endif
#if RR_WITH_GAMEPLAY
#include "gameplay/register_gameplay_types.hpp"
#endif
#if RR_WITH_BOOT
#include "shell/boot/register_boot_types.hpp"
#endif

namespace rr::app {

void registerAllTypes() {
  registerUiTypes();
  registerRenderTypes();
  registerAudioTypes();
  registerPhysicsTypes();
#if RR_WITH_SDK
  OrvoAdComponent::registerSdkTypes();
#endif
#if RR_WITH_SHELL
  registerShellTypes();
#endif
#if RR_WITH_SCREENS
  registerScreensTypes();
#endif
#if RR_WITH_GAMEPLAY
  registerGameplayTypes();
#endif
#if RR_WITH_BOOT
  registerBootTypes();
#endif
}

}  // namespace rr::app
