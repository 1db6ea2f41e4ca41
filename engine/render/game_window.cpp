// The SDL window and its GL context.
#include "engine/render/game_window.hpp"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <stdexcept>

#include "engine/core/engine.hpp"
#include "engine/log/format.hpp"
#include "engine/log/log.hpp"
#include "engine/render/gl_renderer.hpp"
#include "engine/render/render_system.hpp"

namespace rr {
namespace {

std::string tryOpen(const WindowConfig& config, SDL_Window*& window, SDL_GLContext& context) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return SDL_GetError();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                 (config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            config.width, config.height, flags);
  if (!window) {
    std::string why = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return why;
  }
  context = SDL_GL_CreateContext(window);
  if (!context) {
    std::string why = SDL_GetError();
    SDL_DestroyWindow(window);
    window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return why;
  }
  return {};
}

}  // namespace

std::unique_ptr<GameWindow> GameWindow::open(Engine& engine, const WindowConfig& config) {
  std::unique_ptr<GameWindow> w(new GameWindow(engine));
  // Touches come as finger events only, and a mouse never pretends to be a finger.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
  SDL_GLContext context = nullptr;
  std::string why = tryOpen(config, w->window_, context);
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (!why.empty() && (!asked || !*asked)) {
    // No display: draw offscreen through EGL instead.
    log::warn(format("window: no display ({}); drawing offscreen", why));
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    why = tryOpen(config, w->window_, context);
  }
  if (!why.empty()) throw std::runtime_error("cannot open an OpenGL 3.3 window: " + why);
  w->context_ = context;
  SDL_GL_SetSwapInterval(config.vsync ? 1 : 0);
  if (epoxy_gl_version() < 33) {
    int version = epoxy_gl_version();
    throw std::runtime_error(
        format("OpenGL 3.3 is needed, the driver gives {}.{}", version / 10, version % 10));
  }
  w->refreshSizes();
  engine.system<RenderSystem>().attachDevice(std::make_unique<GlRenderer>());
  GameWindow* self = w.get();
  engine.setInputPoller([self] { self->pumpEvents(); });
  log::info(format("window: {}x{} pixels, {} driver, {}", w->drawableWidth_, w->drawableHeight_,
                   w->videoDriver(), w->glRenderer()));
  return w;
}

GameWindow::~GameWindow() {
  if (Engine::exists()) {
    // The renderer's GL objects go while the context still exists.
    if (RenderSystem* rs = engine_.findSystem<RenderSystem>()) rs->attachDevice(nullptr);
    engine_.setInputPoller(nullptr);
  }
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::string GameWindow::videoDriver() const {
  const char* d = SDL_GetCurrentVideoDriver();
  return d ? d : "?";
}

std::string GameWindow::glRenderer() const {
  const GLubyte* r = glGetString(GL_RENDERER);
  const GLubyte* v = glGetString(GL_VERSION);
  return format("{} (OpenGL {})", r ? reinterpret_cast<const char*>(r) : "?",
                v ? reinterpret_cast<const char*>(v) : "?");
}

void GameWindow::refreshSizes() {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
  if (drawableWidth_ <= 0 || drawableHeight_ <= 0) {
    drawableWidth_ = ww;
    drawableHeight_ = wh;
  }
  input_.setSizes(ww, wh, drawableWidth_, drawableHeight_);
  engine_.input().setScreenSize(drawableWidth_, drawableHeight_);
}

void GameWindow::pumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_WINDOWEVENT &&
        (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)) {
      refreshSizes();
      continue;
    }
    input_.handle(e, engine_);
  }
}

void GameWindow::present() { SDL_GL_SwapWindow(window_); }

void GameWindow::showColor(float r, float g, float b) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, drawableWidth_, drawableHeight_);
  glClearColor(r, g, b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  present();
}

void GameWindow::finish() { glFinish(); }

std::optional<Image> GameWindow::capture() {
  RenderSystem& rs = engine_.system<RenderSystem>();
  RenderDevice* device = rs.device();
  if (!device) return std::nullopt;
  return device->readPixels(drawableWidth_, drawableHeight_);
}

bool showErrorWindow(const std::string& title, const std::string& message) {
  return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr) == 0;
}

}  // namespace rr
