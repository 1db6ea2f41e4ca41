// The engine's rendering: what is drawn (cameras, meshes, lights, particles), the scene's sky and
// ambient light, the debug windows, and the device that draws a frame when there is a window.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/image/image.hpp"
#include "engine/render/material.hpp"
#include "engine/render/render_quality.hpp"
#include "engine/render/slow_calls.hpp"

namespace rr {

class Camera;
class Light;
class MeshRenderer;
class ParticleSystem;
class RenderSystem;
class DebugGui;
class UiDrawList;
class CanvasPainter;

// Draws frames; made by the window (OpenGL) once a context exists.
class RenderDevice {
 public:
  virtual ~RenderDevice() = default;
  // Draws the frame into the framebuffer of `width` x `height` pixels.
  virtual void render(RenderSystem& world, int width, int height) = 0;
  // The last drawn frame, top row first; nothing when it cannot be read.
  virtual std::optional<Image> readPixels(int width, int height) = 0;
  virtual int drawCalls() const = 0;
  // The 3D pass's resolution and shadows from the next frame on.
  virtual void setQuality(const RenderQuality&) {}
  // Compiles the programs and states the game's screens and levels use ahead, a little each frame,
  // so that their first frames do not stall (for the loading screen).
  virtual void prepareShaders() {}
  // While that runs, frames are slow for a reason the low-end mode must not answer.
  virtual bool preparingShaders() const { return false; }
  // Keeps the calls of each frame that took 2 ms or more (compiles, uploads) for takeSlowCalls().
  virtual void timeSlowCalls(bool) {}
  virtual std::vector<SlowCall> takeSlowCalls() { return {}; }
  // Draw states first used after the shaders were prepared (each one compiled mid-play), named.
  virtual std::vector<std::string> takeLateStates() { return {}; }
};

class RenderSystem : public EngineSystem {
 public:
  explicit RenderSystem(Engine& engine);
  ~RenderSystem() override;
  int order() const override { return 1000; }  // after every other system's render-phase work

  static RenderSystem& current();

  void add(Camera* c) { cameras_.push_back(c); }
  void remove(Camera* c) { std::erase(cameras_, c); }
  void add(Light* l) { lights_.push_back(l); }
  void remove(Light* l) { std::erase(lights_, l); }
  void add(MeshRenderer* r) { renderers_.push_back(r); }
  void remove(MeshRenderer* r) { std::erase(renderers_, r); }
  void add(ParticleSystem* p) { particles_.push_back(p); }
  void remove(ParticleSystem* p) { std::erase(particles_, p); }
  const std::vector<Camera*>& cameras() const { return cameras_; }
  const std::vector<Light*>& lights() const { return lights_; }
  const std::vector<MeshRenderer*>& renderers() const { return renderers_; }
  const std::vector<ParticleSystem*>& particleSystems() const { return particles_; }

  // Scene settings: the sky drawn behind everything (a "sky" material) and the ambient light.
  const std::shared_ptr<Material>& skybox() const { return skybox_; }
  void setSkybox(std::shared_ptr<Material> sky) { skybox_ = std::move(sky); }
  Color ambientLight() const { return ambient_; }
  void setAmbientLight(Color c) { ambient_ = c; }

  // Immediate-mode debug windows; they run every frame, with or without a window.
  DebugGui& gui();
  DebugGui* guiIfAny() { return gui_.get(); }
  CanvasPainter& canvasPainter();

  // Fills the UI overlay drawn after the 3D scene; by default the canvas painter draws every canvas.
  using OverlayPainter = std::function<void(UiDrawList& out, int width, int height)>;
  void setOverlayPainter(OverlayPainter painter) { overlay_ = std::move(painter); }
  const OverlayPainter& overlayPainter() const { return overlay_; }

  // The low-end mode. It holds full quality until adapt() is called (the interactive window does),
  // so that tests and screenshots never depend on the machine's speed.
  AdaptiveQuality& quality() { return quality_; }
  // Lets the frame times choose the quality, unless `fixedStep` holds one step.
  void adapt(std::optional<std::size_t> fixedStep);
  // One shown frame's time (work and swap), for the low-end mode.
  void frameTime(double seconds);

  // See RenderDevice::prepareShaders; nothing without a device. A window that prepares them on a
  // thread of its own (GameWindow) takes this over.
  struct ShaderPreparation {
    std::function<void()> start;
    std::function<bool()> running;
  };
  void setShaderPreparation(ShaderPreparation preparation) { preparation_ = std::move(preparation); }
  void prepareShaders() {
    if (preparation_.start)
      preparation_.start();
    else if (device_)
      device_->prepareShaders();
  }
  bool preparingShaders() const {
    return preparation_.running ? preparation_.running() : device_ && device_->preparingShaders();
  }

  void attachDevice(std::unique_ptr<RenderDevice> device);
  RenderDevice* device() { return device_.get(); }
  // The screen as last drawn, top row first; nothing without a device.
  std::optional<Image> readScreen();
  long long framesDrawn() const { return framesDrawn_; }

  void onRender() override;

 private:
  Engine& engine_;
  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;
  std::vector<MeshRenderer*> renderers_;
  std::vector<ParticleSystem*> particles_;
  std::shared_ptr<Material> skybox_;
  Color ambient_{0.45f, 0.47f, 0.52f, 1};
  std::unique_ptr<DebugGui> gui_;
  OverlayPainter overlay_;
  std::unique_ptr<CanvasPainter> canvases_;
  std::unique_ptr<RenderDevice> device_;
  ShaderPreparation preparation_;
  AdaptiveQuality quality_;
  long long framesDrawn_ = 0;
};

// The scene's render settings on the current engine.
class RenderSettings {
 public:
  static std::shared_ptr<Material> skybox();
  static void setSkybox(std::shared_ptr<Material> sky);
  static Color ambientLight();
  static void setAmbientLight(Color c);
};

}  // namespace rr
