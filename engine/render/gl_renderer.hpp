// The OpenGL 3.3 core renderer: 3D scene per camera (shadowed directional light, sky, blended objects,
// particles), then the UI overlay in a few batched draws, then the debug windows.
#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/render/gl_program.hpp"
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
  };
  // Needs a current OpenGL 3.3 core context; throws std::runtime_error when a shader fails.
  explicit GlRenderer(Options options);
  GlRenderer() : GlRenderer(Options{}) {}
  ~GlRenderer() override;

  void render(RenderSystem& world, int width, int height) override;
  std::optional<Image> readPixels(int width, int height) override;
  int drawCalls() const override { return drawCalls_; }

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
    GLuint id;
    Vector4 uvTransform;  // scale x, y, offset x, y
  };
  UiTexture uiTexture(const std::shared_ptr<Texture>& texture, bool inAtlas);
  GpuMesh& meshFor(const std::shared_ptr<Mesh>& mesh);
  GLuint textureFor(const std::shared_ptr<Texture>& texture);
  void sweepCaches();
  void renderCamera(RenderSystem& world, Camera& camera, int width, int height);
  void renderShadowMap(const std::vector<DrawItem>& casters, const Vector3& centre, const Vector3& lightDir);
  void drawItems(const std::vector<DrawItem>& items, Camera& camera, bool blended);
  void drawSky(const Material& sky, Camera& camera);
  void drawParticles(RenderSystem& world, Camera& camera);
  void drawDebugGui(RenderSystem& world, int width, int height);
  void applyBlend(const Material& m);

  Options options_;
  std::unique_ptr<GlProgram> meshProgram_, depthProgram_, skyProgram_, particleProgram_;
  std::vector<std::unique_ptr<GlProgram>> uiPrograms_;  // by slot count: 1, 2, 4, 8
  GlProgram& uiProgram(std::size_t textures);
  std::unordered_map<std::uint64_t, GpuMesh> meshes_;
  std::unordered_map<const Texture*, GpuTexture> textures_;
  GLuint white_ = 0, particleDot_ = 0, guiFont_ = 0;
  unsigned guiFontRevision_ = 0;
  GLuint shadowFbo_ = 0, shadowTexture_ = 0;
  Matrix4 shadowMatrix_{1.0f};
  bool shadowsValid_ = false;
  GLuint skyVao_ = 0;
  GLuint dynamicVao_ = 0, dynamicVbo_ = 0, dynamicEbo_ = 0;  // particles
  GLuint uiVao_ = 0, uiVbo_ = 0, uiEbo_ = 0;
  UiDrawList overlay_;
  std::unordered_map<const Texture*, UiSlot> uiSlots_;
  std::vector<GLuint> uiPages_;
  int pageX_ = 0, pageY_ = 0, pageShelf_ = 0;
  bool uiAtlasFull_ = false;
  std::vector<float> scratch_;
  Vector3 lightDirection_{0, -1, 0};
  Color lightColor_ = Color::white();
  Color ambient_;
  int drawCalls_ = 0;
  long long frames_ = 0;
};

}  // namespace rr
