// One place that knows every layer's registration function.
#include "app/register_all_types.hpp"

#include "engine/audio/register_audio_types.hpp"
#include "engine/physics/register_physics_types.hpp"
#include "engine/render/register_render_types.hpp"
#include "engine/ui/register_ui_types.hpp"

namespace rr::app {

void registerAllTypes() {
  registerUiTypes();
  registerRenderTypes();
  registerAudioTypes();
  registerPhysicsTypes();
}

}  // namespace rr::app
