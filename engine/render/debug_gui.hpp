// Immediate-mode debug windows (Dear ImGui underneath): callbacks that build the interface every frame,
// and the few widgets the debug tools use. Coordinates are screen pixels from the top left.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/math/math.hpp"
#include "engine/math/rect.hpp"

struct ImGuiContext;
struct ImDrawData;

namespace rr {

class Engine;
class Component;

class DebugGui {
 public:
  explicit DebugGui(Engine& engine);
  ~DebugGui();
  DebugGui(const DebugGui&) = delete;
  DebugGui& operator=(const DebugGui&) = delete;

  // Runs `draw` every frame while `owner` is active and enabled; dropped once `owner` is destroyed.
  // Without an owner it runs until removed.
  int add(Component* owner, std::function<void()> draw);
  void remove(int id);

  // Adds the characters of `utf8` to the font from the next frame on (widgets do this themselves).
  void requireGlyphs(std::string_view utf8);

  // One interface pass: input from the engine, the callbacks, then the draw lists.
  void buildFrame(int width, int height);
  // The last pass's draw lists and the font atlas (8-bit alpha), for the renderer.
  ImDrawData* drawData() const;
  struct Atlas {
    const unsigned char* alpha = nullptr;
    int width = 0, height = 0;
    unsigned revision = 0;  // changes when glyphs were added
  };
  Atlas atlas() const;
  // True while the pointer is over a debug window (so that clicks there need not reach the game).
  bool wantsPointer() const;

 private:
  struct Entry {
    int id;
    Ref<Component> owner;
    bool owned;
    std::function<void()> draw;
  };
  void rebuildFont();

  Engine& engine_;
  ImGuiContext* context_ = nullptr;
  std::vector<Entry> entries_;
  int nextId_ = 1;
  std::string fontData_;
  std::vector<unsigned short> ranges_;  // glyph ranges handed to the atlas; must outlive its build
  std::unordered_set<char32_t> glyphs_;
  bool glyphsChanged_ = true;
  unsigned atlasRevision_ = 0;
  bool frameBuilt_ = false;
};

// Widgets for DebugGui callbacks. Outside a window they stack down from the screen's top left.
namespace gui {
void space(float pixels);
bool button(std::string_view text);
void label(std::string_view text, float width = 0);
// A label at a fixed screen rectangle, in `fontSize` pixels and `color`.
void labelAt(const Rect& rect, std::string_view text, float fontSize, const Color& color);
// A movable window; `rect` follows the user's dragging. Call endWindow() whatever it returns.
bool beginWindow(int id, std::string_view title, Rect& rect);
void endWindow();
// A scrolled area of the given size; `scroll` keeps its position between frames.
void beginScrollView(Vector2& scroll, float width, float height);
void endScrollView();
// The screen rectangle of the widget made last (for tests and tools that point at it).
Rect lastItemRect();
}  // namespace gui

}  // namespace rr
