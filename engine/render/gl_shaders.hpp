// GLSL 3.30 sources of the renderer's programs.
#pragma once
#include <string>

namespace rr::shaders {

// The mesh programs' vertex stage; `separable` for one stage shared by all of them (a program pipeline).
std::string meshVertex(bool separable);
// What one build of the mesh fragment program does; key() tells builds apart.
struct MeshVariant {
  bool lit = true, textured = true, specular = true, cutout = false;
  int shadowTaps = 0;  // 0, 1 or 4
  int key() const {
    return (lit ? 1 : 0) | (textured ? 2 : 0) | (specular ? 4 : 0) | (cutout ? 8 : 0) | (shadowTaps << 4);
  }
};
std::string meshFragment(const MeshVariant& variant, bool separable);
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kDepthCutoutFragment;
extern const char* const kSkyVertex;
// The sky's fragment program: the gradient, or a picture wrapped around the view.
std::string skyFragment(bool textured);
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kUiVertex;
// The UI fragment program for batches of up to `slots` textures; 0 slots draws plain colour.
std::string uiFragment(int slots);

// Two at most: the software rasteriser compiles a program for every mix of pictures (size class and
// format) in a batch's slots, and one with many slots takes around 100 ms to compile, so the first
// frame of each new screen stalled; a few more draws cost far less.
inline constexpr int kUiTextureSlots = 2;
inline constexpr int kUiSlotVariants[] = {0, 1, 2};

}  // namespace rr::shaders
