// screenshot FILE.
#include <memory>
#include <optional>
#include <string>

#include "app/qa_runner.hpp"
#include "app/qa_ui_commands.hpp"
#include "engine/core/engine.hpp"
#include "engine/image/image.hpp"
#include "engine/log/format.hpp"
#include "engine/render/game_window.hpp"
#include "engine/render/render_system.hpp"

namespace rr::qa {

// Registers a command that draws the game once at the input state's screen size, reads the picture
// back and writes it as a PNG. The run step first makes sure the render system has a device,
// opening a hidden window if there is none, and only then renders, reads and writes. The window
// sits in a shared holder captured by the run step, so it lives as long as the registered command
// and later screenshot lines find it again.
void addScreenshotCommand(ScriptRunner& runner) {
  // A headless run opens a hidden offscreen window for its first picture and keeps it.
  auto window = std::make_shared<std::unique_ptr<GameWindow>>();
  runner.addCommand("screenshot", {[](const Line& l) {
                                     // A file name with a blank in it splits into two words and is
                                     // refused here, so the run step can take `rest` as the whole
                                     // name.
                                     if (l.words.size() != 1) throw ScriptError("usage: screenshot FILE");
                                   },
                                   [window](const Line& l, ScriptRunner& r) -> std::string {
                                     Engine& engine = r.engine();
                                     RenderSystem& render = engine.system<RenderSystem>();
                                     // A run that already draws to a window has a device and skips
                                     // this block, keeping its own base poller.
                                     if (!render.device()) {
                                       WindowConfig config;
                                       config.width = engine.input().screenWidth();
                                       config.height = engine.input().screenHeight();
                                       config.hidden = true;
                                       config.vsync = false;
                                       try {
                                         *window = GameWindow::open(engine, config);
                                       } catch (const std::exception& e) {
                                         // The exception becomes the line's failure text, and the
                                         // base poller is left as it was.
                                         return format("screenshot: no picture can be drawn here: {}",
                                                       e.what());
                                       }
                                       GameWindow* opened = window->get();
                                       // The poller keeps a plain pointer, so the window must stay
                                       // in the shared holder for as long as this poller is set.
                                       r.setBasePoller([opened] { opened->pumpEvents(); });
                                     }
                                     int w = engine.input().screenWidth(), h = engine.input().screenHeight();
                                     render.device()->render(render, w, h);
                                     std::optional<Image> shot = render.readScreen();
                                     // No picture read back and a failed write give the same
                                     // message.
                                     if (!shot || !writePng(l.rest, *shot))
                                       return format("screenshot: cannot write {}", l.rest);
                                     return {};
                                   }});
}

}  // namespace rr::qa
