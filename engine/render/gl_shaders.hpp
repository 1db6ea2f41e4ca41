// GLSL 3.30 sources of the renderer's programs.
#pragma once
#include <string>

namespace rr::shaders {

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kUiVertex;
// The UI fragment program for batches of up to `slots` textures.
std::string uiFragment(int slots);

inline constexpr int kUiTextureSlots = 8;
inline constexpr int kUiSlotVariants[] = {1, 2, 4, 8};

}  // namespace rr::shaders
