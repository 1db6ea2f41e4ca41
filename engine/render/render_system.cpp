// The render system: frame order of 3D, UI overlay and debug windows.
#include "engine/render/render_system.hpp"

#include "engine/log/format.hpp"
#include "engine/log/log.hpp"
#include "engine/render/canvas_painter.hpp"
#include "engine/render/debug_gui.hpp"

namespace rr {

RenderSystem::RenderSystem(Engine& engine) : engine_(engine) {
  overlay_ = [this](UiDrawList& out, int, int) { canvasPainter().paint(out); };
  quality_.fix(0);
}

void RenderSystem::adapt(std::optional<std::size_t> fixedStep) {
  quality_.fix(fixedStep);
  if (device_) device_->setQuality(quality_.quality());
}

void RenderSystem::frameTime(double seconds) {
  if (preparingShaders()) return;
  if (!quality_.frame(seconds) || !device_) return;
  device_->setQuality(quality_.quality());
  log::info(format("render: quality step {} (render scale {:.2f}, shadow map {}, {} shadow taps)",
                   quality_.step(), quality_.quality().renderScale, quality_.quality().shadowMapSize,
                   quality_.quality().shadowTaps));
}

CanvasPainter& RenderSystem::canvasPainter() {
  // Made on first use: its glyph atlas is only needed where something is drawn.
  if (!canvases_) canvases_ = std::make_unique<CanvasPainter>(engine_);
  return *canvases_;
}
RenderSystem::~RenderSystem() {
  // The device's GL objects and the GUI's context go before the registries they read.
  device_.reset();
  gui_.reset();
  canvases_.reset();
}

RenderSystem& RenderSystem::current() { return Engine::current().system<RenderSystem>(); }

DebugGui& RenderSystem::gui() {
  if (!gui_) gui_ = std::make_unique<DebugGui>(engine_);
  return *gui_;
}

void RenderSystem::attachDevice(std::unique_ptr<RenderDevice> device) {
  device_ = std::move(device);
  if (device_ && quality_.step() != 0) device_->setQuality(quality_.quality());
}

std::optional<Image> RenderSystem::readScreen() {
  if (!device_) return std::nullopt;
  return device_->readPixels(engine_.input().screenWidth(), engine_.input().screenHeight());
}

void RenderSystem::onRender() {
  int w = engine_.input().screenWidth(), h = engine_.input().screenHeight();
  // The debug windows run their code every frame; with a device they are also drawn (last).
  if (gui_) gui_->buildFrame(w, h);
  if (device_) {
    device_->render(*this, w, h);
    ++framesDrawn_;
  }
}

std::shared_ptr<Material> RenderSettings::skybox() { return RenderSystem::current().skybox(); }
void RenderSettings::setSkybox(std::shared_ptr<Material> sky) {
  RenderSystem::current().setSkybox(std::move(sky));
}
Color RenderSettings::ambientLight() { return RenderSystem::current().ambientLight(); }
void RenderSettings::setAmbientLight(Color c) { RenderSystem::current().setAmbientLight(c); }

}  // namespace rr
