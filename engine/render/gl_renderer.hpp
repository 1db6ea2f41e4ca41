// The OpenGL 3.3 core renderer: 3D scene per camera (shadowed directional light, sky, blended objects,
// particles), then the UI overlay in a few batched draws, then the debug windows.
#pragma once
#include <epoxy/gl.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/gl_program.hpp"
#include "engine/render/gl_shaders.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/ui_draw_list.hpp"

namespace rr {

class Mesh;
class Texture;
class Camera;
struct Particle;

class GlRenderer final : public RenderDevice {
 public:
  struct Options {
    int shadowMapSize = 1024;  // 0 turns shadows off
    float shadowDistance = 40;
    // The mesh programs share one separable vertex stage where the driver takes it.
    bool sharedVertexStage = true;
  };
  // Needs a current OpenGL 3.3 core context; throws std::runtime_error when a shader fails.
  explicit GlRenderer(Options options);
  GlRenderer() : GlRenderer(Options{}) {}
  ~GlRenderer() override;

  void render(RenderSystem& world, int width, int height) override;
  void setQuality(const RenderQuality& quality) override;
  void prepareShaders() override;
  // Shader states still to compile ahead, one each frame.
  std::size_t shadersToPrepare() const { return warmUps_.size() - nextWarmUp_; }
  bool preparingShaders() const override { return shadersToPrepare() > 0; }
  // Runs every warm-up at once (on a thread of its own, in a context made for the window's format),
  // stopping early when `cancel` turns true; what is left then runs one a frame.
  void prepareShadersNow(const std::atomic<bool>& cancel);
  // Draws every UI batch as the first frames do, with the one program compiled at construction: for
  // a renderer that only shows the loading screen while another prepares the rest.
  // Its 3D pass keeps the window's full resolution (the stretch compiles a program of its own).
  void restrainUi() { uiRestrained_ = loadingOnly_ = true; }
  // The draw states (program, blending, depth, target, texture kind) first drawn after the warm-ups
  // ended, named, since the last take: each one a compile in the middle of play.
  std::vector<std::string> takeLateStates() override { return std::exchange(lateStates_, {}); }
  void timeSlowCalls(bool on) override { slow_.enable(on); }
  std::vector<SlowCall> takeSlowCalls() override { return slow_.take(); }
  std::optional<Image> readPixels(int width, int height) override;
  int drawCalls() const override { return drawCalls_; }
  // Pictures copied into the UI atlas so far; a steady screen copies none after its first frame.
  long long uiAtlasUploads() const { return uiAtlasUploads_; }
  // Rows sent to pictures kept out of the atlas, so far: a changed picture sends only its changed rows.
  long long uiOwnRowsUploaded() const { return uiOwnRowsUploaded_; }

  // Draws a UI list over whatever is in the framebuffer (used by render(), public for tools).
  void drawUi(const UiDrawList& list, int width, int height);

 private:
  struct GpuMesh {
    std::weak_ptr<const Mesh> owner;
    unsigned version = 0;
    GLuint vao = 0, vbo = 0, ebo = 0;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> ranges;  // first index, count per sub-mesh
  };
  struct GpuTexture {
    std::weak_ptr<const Texture> owner;
    std::uint64_t revision = 0;
    GLuint id = 0;
  };
  struct DrawItem {
    GpuMesh* mesh;
    std::size_t subMesh;
    const Material* material;
    Matrix4 model;
    float distance;
    bool receiveShadows;
  };

  // Small UI pictures share atlas pages, so that a screen needs few textures per draw.
  struct UiSlot {
    std::weak_ptr<const Texture> owner;
    std::uint64_t revision = 0;
    std::size_t page = 0;
    int x = 0, y = 0;
  };
  struct UiTexture {
    GLuint id = 0;
    Vector4 uvTransform;  // scale x, y, offset x, y
  };
  UiTexture uiTexture(const std::shared_ptr<Texture>& texture, bool inAtlas);
  // A UI picture in a texture of its own, with one level (the UI samples the top one only). Grown to
  // powers of two on each side (edges repeated), unless `exact`: every UI picture then has the same
  // sampling states as the atlas pages, so the software rasteriser compiles one program per batch
  // kind, not one per mix of picture sizes. A UI material's program reads the picture's own texture
  // coordinates, so its picture stays `exact`.
  UiTexture uiOwnTexture(const std::shared_ptr<Texture>& texture, bool exact);
  struct UiOwn {
    std::weak_ptr<const Texture> owner;
    std::uint64_t revision = 0;
    GLuint id = 0;
    int width = 0, height = 0;
  };
  std::unordered_map<const Texture*, UiOwn> uiOwn_, uiExact_;
  GpuMesh& meshFor(const std::shared_ptr<Mesh>& mesh);
  GLuint textureFor(const std::shared_ptr<Texture>& texture);
  // Whether every pixel of the picture has full alpha (cached per picture revision).
  bool textureOpaque(const std::shared_ptr<Texture>& texture);
  void sweepCaches();
  void allocateShadowMap(int size);
  // The 3D pass's own framebuffer at a lower render scale, (re)made at this size.
  void sceneTarget(int width, int height);
  void renderCamera(RenderSystem& world, Camera& camera, int width, int height);
  void renderShadowMap(const std::vector<DrawItem>& casters, const Vector3& centre, const Vector3& lightDir);
  // One build of the mesh program, with the pass whose camera uniforms it holds and its last material.
  struct MeshProgram {
    std::unique_ptr<GlProgram> program;
    long long pass = -1;
    const Material* material = nullptr;
  };
  MeshProgram& meshProgram(const shaders::MeshVariant& variant);
  shaders::MeshVariant variantFor(const Material& m, bool receiveShadows) const;
  void drawItems(const std::vector<DrawItem>& items, Camera& camera, bool blended);
  void drawSky(const Material& sky, Camera& camera);
  void drawParticles(RenderSystem& world, Camera& camera);
  void drawDebugGui(RenderSystem& world, int width, int height);
  void runWarmUp();
  // Draws into an empty viewport with the UI program of `slots` pictures (the white one), as a batch.
  void warmUi(int slots, bool blended, GLuint vao);
  void releaseWarmUp();
  void applyBlend(const Material& m);

  Options options_;
  std::unique_ptr<GlProgram> depthProgram_, depthCutoutProgram_, skyProgram_, skyTexturedProgram_,
      particleProgram_;
  std::unique_ptr<GlProgram> meshVertex_;  // the shared vertex stage, when there is one
  std::unordered_map<int, std::unique_ptr<MeshProgram>> meshPrograms_;  // by variant key
  long long meshPass_ = 0;
  int shadowTaps_ = 4;
  std::vector<std::unique_ptr<GlProgram>> uiPrograms_;  // by slot count: 1, 2, 4, 8
  GlProgram& uiProgram(std::size_t textures);
  // The program of a UI material's shader (the UI vertex program and the data's fragment text), compiled
  // on first use; null, logged once, when the data has no such shader or it does not compile.
  GlProgram* uiEffectProgram(const std::string& shader);
  std::map<std::string, std::unique_ptr<GlProgram>> uiEffectPrograms_;
  std::unordered_map<std::uint64_t, GpuMesh> meshes_;
  std::unordered_map<const Texture*, GpuTexture> textures_;
  struct Opacity {
    std::weak_ptr<const Texture> owner;
    std::uint64_t revision = 0;
    bool opaque = false;
  };
  std::unordered_map<const Texture*, Opacity> opacity_;
  GLuint white_ = 0, particleDot_ = 0, guiFont_ = 0;
  unsigned guiFontRevision_ = 0;
  GLuint shadowFbo_ = 0, shadowTexture_ = 0;
  int shadowTextureSize_ = 0;
  RenderQuality quality_;
  GLuint sceneFbo_ = 0, sceneColor_ = 0, sceneDepth_ = 0;
  int sceneWidth_ = 0, sceneHeight_ = 0;
  GLuint targetFbo_ = 0;  // where the 3D pass draws this frame
  Matrix4 shadowMatrix_{1.0f};
  bool shadowsValid_ = false;
  GLuint skyVao_ = 0;
  GLuint dynamicVao_ = 0, dynamicVbo_ = 0, dynamicEbo_ = 0;  // particles
  GLuint uiVao_ = 0, uiVbo_ = 0, uiEbo_ = 0;
  UiDrawList overlay_;
  // Draws that touch no pixel (an empty viewport) but make the software rasteriser compile a program
  // with one set of states; run one per frame while the loading screen shows, the UI's first.
  struct WarmUp {
    std::string what;
    std::function<void()> draw;
  };
  std::vector<WarmUp> warmUps_;
  std::size_t nextWarmUp_ = 0;
  std::size_t uiWarmUps_ = 0;
  // Until the UI's warm-ups have run, every UI batch is drawn blended with one texture: the first
  // frame then compiles a single UI program.
  bool uiRestrained_ = false;
  bool loadingOnly_ = false;
  long long warmUpFrom_ = 0;  // frame number
  GLuint warmMeshVao_ = 0, warmMeshVbo_ = 0, warmMeshEbo_ = 0;
  GLuint warmUiVao_ = 0, warmUiVbo_ = 0, warmUiEbo_ = 0;
  GLuint warmParticleVao_ = 0, warmParticleVbo_ = 0, warmParticleEbo_ = 0;
  GLuint warmTexture_ = 0;
  GLuint uiSampler_ = 0;
  std::unordered_map<const Texture*, UiSlot> uiSlots_;
  std::vector<GLuint> uiPages_;
  int pageX_ = 0, pageY_ = 0, pageShelf_ = 0;
  bool uiAtlasFull_ = false;
  std::vector<float> scratch_;
  Vector3 lightDirection_{0, -1, 0};
  Color lightColor_ = Color::white();
  Color ambient_;
  int drawCalls_ = 0;
  long long uiAtlasUploads_ = 0;
  long long uiOwnRowsUploaded_ = 0;
  long long frames_ = 0;
  SlowCalls slow_;
  // Draw states seen so far (see takeLateStates), by program and a word of states.
  std::set<std::pair<const void*, std::uint32_t>> drawnStates_;
  std::vector<std::string> lateStates_;
  bool warmedUp_ = false;  // the preparation is over (a renderer prepared aside: from its first frame)
  bool inWarmUp_ = false;
  // Notes the state of a draw about to be made with `program` (into the 3D pass's target unless not
  // `intoTarget`); `label` names it when it is late.
  template <class Label>
  void noteState(const void* program, std::uint32_t states, Label&& label, bool intoTarget = true) {
    if (intoTarget && targetFbo_) states |= 1u << 31;
    if (drawnStates_.emplace(program, states).second && warmedUp_ && !inWarmUp_)
      lateStates_.push_back(label());
  }
  // Draws the bound state's elements, timed as `label()` names it.
  template <class Label>
  void drawElements(GLsizei count, GLenum type, const void* offset, Label&& label) {
    slow_.run([&] { glDrawElements(GL_TRIANGLES, count, type, offset); }, label);
  }
  // Where the 3D pass draws, for the names of slow calls.
  const char* targetName() const;
};

}  // namespace rr
