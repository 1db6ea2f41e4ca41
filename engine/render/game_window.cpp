// The SDL window and its GL context.
#include "engine/render/game_window.hpp"

#include <SDL.h>
#include <epoxy/gl.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "engine/core/engine.hpp"
#include "engine/log/format.hpp"
#include "engine/log/log.hpp"
#include "engine/render/gl_renderer.hpp"
#include "engine/render/render_system.hpp"

namespace rr {
namespace {

// Opens an SDL window with an OpenGL 3.3 core context, attaches a renderer and feeds window events
// to the engine. Optionally a worker thread builds a second renderer in the context of a hidden
// window while the first keeps drawing. pumpEvents() notices when the worker is done and swaps
// context and renderer between them. A GL context can be current on one thread at a time, and GL
// objects must be freed while their context is current, which dictates most of the ordering here.
// tryOpen() returns an empty string on success, otherwise SDL's reason.
std::string tryOpen(const WindowConfig& config, SDL_Window*& window, SDL_GLContext& context) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return SDL_GetError();
  // These attributes must be set before the window is created. They stay in force, so the hidden
  // window of openAside() gets the same formats.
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
    // Copied before the cleanup, whose SDL calls may replace the error text.
    std::string why = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return why;
  }
  context = SDL_GL_CreateContext(window);
  if (!context) {
    std::string why = SDL_GetError();
    SDL_DestroyWindow(window);
    // This is the caller's variable, so it must not keep pointing at the destroyed window.
    // Shutting the subsystems down lets a second attempt start with another video driver.
    window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return why;
  }
  return {};
}

}  // namespace

// State shared with the worker. The worker writes renderer, failure and milliseconds and sets done
// last; the window's side reads them after joining the thread. cancel goes the other way.
struct GameWindow::Aside {
  SDL_Window* window = nullptr;  // hidden: its framebuffer has the shown window's formats
  SDL_GLContext context = nullptr;
  std::unique_ptr<GlRenderer> renderer;  // made and warmed up on the thread
  std::string failure;
  std::thread thread;
  std::atomic<bool> started{false}, done{false}, cancel{false};
  double milliseconds = 0;  // the thread's time
};

GameWindow::GameWindow(Engine& engine) : engine_(engine) {}

std::unique_ptr<GameWindow> GameWindow::open(Engine& engine, const WindowConfig& config) {
  std::unique_ptr<GameWindow> w(new GameWindow(engine));
  // Touches come as finger events only, and a mouse never pretends to be a finger.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
  SDL_GLContext context = nullptr;
  std::string why = tryOpen(config, w->window_, context);
  // A driver chosen through the environment is respected: the offscreen retry happens just when
  // the variable is unset or empty.
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (!why.empty() && (!asked || !*asked)) {
    // No display: draw offscreen through EGL instead.
    log::warn(format("window: no display ({}); drawing offscreen", why));
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    why = tryOpen(config, w->window_, context);
  }
  if (!why.empty()) throw std::runtime_error("cannot open an OpenGL 3.3 window: " + why);
  w->context_ = context;
  w->vsync_ = config.vsync;
  SDL_GL_SetSwapInterval(config.vsync ? 1 : 0);
  // epoxy reports ten times the major version plus the minor, so 33 is OpenGL 3.3, and 32 would be
  // printed as 3.2.
  if (epoxy_gl_version() < 33) {
    int version = epoxy_gl_version();
    throw std::runtime_error(
        format("OpenGL 3.3 is needed, the driver gives {}.{}", version / 10, version % 10));
  }
  w->refreshSizes();
  // The renderer is built here because the window's context is now current on this thread.
  engine.system<RenderSystem>().attachDevice(std::make_unique<GlRenderer>());
  if (config.prepareShadersAside) w->openAside();
  // The poller holds a plain pointer to the window; the destructor removes the poller again.
  GameWindow* self = w.get();
  engine.setInputPoller([self] { self->pumpEvents(); });
  log::info(format("window: {}x{} pixels, {} driver, {}", w->drawableWidth_, w->drawableHeight_,
                   w->videoDriver(), w->glRenderer()));
  return w;
}

void GameWindow::openAside() {
  auto aside = std::make_unique<Aside>();
  aside->window = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1, 1,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (aside->window) aside->context = SDL_GL_CreateContext(aside->window);
  // Creating a context also makes it current. This restores the window's own context and leaves
  // the new one free for the worker thread.
  SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
  if (!aside->context) {
    log::warn(format("window: no second context to prepare shaders in ({}); the window prepares them",
                     SDL_GetError()));
    if (aside->window) SDL_DestroyWindow(aside->window);
    return;
  }
  aside_ = std::move(aside);
  RenderSystem& rs = engine_.system<RenderSystem>();
  if (auto* gl = dynamic_cast<GlRenderer*>(rs.device())) gl->restrainUi();
  // Both callbacks check aside_, since it is null again once the hand-over or closing is finished.
  rs.setShaderPreparation({[this] { startAside(); }, [this] { return aside_ && aside_->started; }});
  // At once: the game boots meanwhile.
  startAside();
}

void GameWindow::startAside() {
  if (!aside_ || aside_->started) return;
  // Set before the thread is made, so a repeated call returns early and never assigns over a
  // running thread, which would end the program.
  aside_->started = true;
  // The worker gets the Aside itself, which stays alive because closeAside() joins the thread
  // before resetting it.
  aside_->thread = std::thread([a = aside_.get()] {
    // SDL keeps its per-thread state (the current context) in storage it frees only for its own threads.
    struct TlsRelease {
      ~TlsRelease() { SDL_TLSCleanup(); }
    } tlsRelease;
    if (SDL_GL_MakeCurrent(a->window, a->context) != 0) {
      a->failure = SDL_GetError();
      a->done = true;
      return;
    }
    try {
      const auto start = std::chrono::steady_clock::now();
      a->renderer = std::make_unique<GlRenderer>();
      a->renderer->prepareShadersNow(a->cancel);
      a->milliseconds =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    } catch (const std::exception& e) {
      // An exception leaving the thread function would terminate the program, so the reason is
      // stored for handOver(). The renderer is dropped while its context is still current.
      a->failure = e.what();
      a->renderer.reset();
    }
    // Released before done is set, so that the window's thread can make this context current.
    SDL_GL_MakeCurrent(a->window, nullptr);
    a->done = true;
  });
}

void GameWindow::handOver() {
  aside_->thread.join();
  RenderSystem& rs = engine_.system<RenderSystem>();
  rs.setShaderPreparation({});
  // Without a prepared renderer the existing one stays attached and does the work itself.
  if (!aside_->renderer) {
    log::warn(format("window: the shaders could not be prepared aside ({}); the window prepares them",
                     aside_->failure));
    closeAside();
    rs.prepareShaders();
    return;
  }
  // The loading screen's renderer goes with its context; the prepared one draws from this frame on.
  // Not logged: a frame's log lines are the game's, the same in a replay without a window.
  handedOver_ = HandOver{aside_->milliseconds};
  // Destroys the old renderer while its context is still current; only then may the context be
  // switched and deleted.
  rs.attachDevice(nullptr);
  SDL_GL_MakeCurrent(window_, aside_->context);
  SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  context_ = aside_->context;
  // Ownership has moved to context_, so closeAside() must not delete it.
  aside_->context = nullptr;
  // The interval was set with the old context current, so it is applied again for the new one.
  SDL_GL_SetSwapInterval(vsync_ ? 1 : 0);
  // The move leaves the Aside without a renderer, so closeAside() just destroys the hidden window.
  rs.attachDevice(std::move(aside_->renderer));
  closeAside();
}

// Does nothing when no Aside exists, so it can be called again. The join comes first because the
// worker may still be using the context and renderer released below.
void GameWindow::closeAside() {
  if (!aside_) return;
  aside_->cancel = true;
  if (aside_->thread.joinable()) aside_->thread.join();
  if (aside_->renderer) {
    // Its GL objects go while its context is current.
    SDL_GL_MakeCurrent(aside_->window, aside_->context);
    aside_->renderer.reset();
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
  }
  if (aside_->context) SDL_GL_DeleteContext(aside_->context);
  SDL_DestroyWindow(aside_->window);
  aside_.reset();
  // At shutdown the engine may already be gone, so engine_ is touched only while one exists.
  if (Engine::exists())
    if (RenderSystem* rs = engine_.findSystem<RenderSystem>()) rs->setShaderPreparation({});
}

// Teardown runs from dependent to owner: worker, renderer, context, window, then SDL's subsystems.
GameWindow::~GameWindow() {
  closeAside();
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

// Window size and drawable size differ on high-density displays: a 540x960 window at scale 2 has
// 1080x1920 pixels. input_ gets both, while the engine's screen size is in pixels.
void GameWindow::refreshSizes() {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
  // Falls back to the window size when SDL reports no usable drawable size.
  if (drawableWidth_ <= 0 || drawableHeight_ <= 0) {
    drawableWidth_ = ww;
    drawableHeight_ = wh;
  }
  input_.setSizes(ww, wh, drawableWidth_, drawableHeight_);
  engine_.input().setScreenSize(drawableWidth_, drawableHeight_);
}

void GameWindow::pumpEvents() {
  // Swapping before the events are read means the change falls between frames, not in the middle
  // of drawing.
  if (aside_ && aside_->done) handOver();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // One resize may send both events; refreshing twice gives the same sizes. Neither is passed on
    // to input_.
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
  // Framebuffer 0 is the window's own; another one may still be bound.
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

// SDL returns 0 on success. The null parent means the box does not depend on a GameWindow.
bool showErrorWindow(const std::string& title, const std::string& message) {
  return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr) == 0;
}

}  // namespace rr
