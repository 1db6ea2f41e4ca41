// tap, press and release: the primary button at a UI node's centre, through Input and the event system;
// the query node.PATH.
#include <optional>
#include <string>

#include "app/qa_numbers.hpp"
#include "app/qa_runner.hpp"
#include "app/qa_ui_commands.hpp"
#include "app/qa_ui_nodes.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/log/format.hpp"
#include "engine/ui/canvas_system.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/graphic.hpp"

namespace rr::qa {
namespace {

void checkPath(const Line& l, const char* usage) {
  if (l.words.size() != 1) throw ScriptError(format("usage: {}", usage));
  if (std::string problem = checkNodePath(l.words[0]); !problem.empty()) throw ScriptError(problem);
}

// What a press found and whom it reached.
struct Pressed {
  std::string failure;  // "" when the press reached the node's handler
  int handlerId = 0;    // instance id of that handler
  bool expectsClick = false;
  bool buttonWentDown = false;  // this press made the button go down
};

// The object the event system hands a press at (x, y): the nearest press or click handler at or
// above the topmost target there.
GameObject* pressHandlerAt(GameObject& node, float x, float y) {
  Graphic* top = CanvasSystem::of(node).raycast({x, y});
  if (!top) return nullptr;
  GameObject* hit = top->gameObject();
  GameObject* handler = EventSystem::findHandler(hit, UiEventType::PointerDown);
  return handler ? handler : EventSystem::findHandler(hit, UiEventType::PointerClick);
}

// The pointer arrives at the node's centre (one frame), as a mouse does before its button goes down,
// so the move is never part of the press; then the button goes down there (one frame).
Pressed pressAt(ScriptRunner& r, const std::string& path) {
  auto where = [&](float& x, float& y) -> std::string {
    NodeLookup found = findUiNode(r.engine().scene(), path);
    if (!found.node) return format("cannot press {}: {}", path, found.problem);
    if (std::string problem = checkTappable(*found.node, path, x, y); !problem.empty())
      return format("cannot press {}: {}", path, problem);
    return {};
  };
  float x = 0, y = 0;
  if (std::string problem = where(x, y); !problem.empty()) return {problem};
  r.pollWith([x, y](InputState& in) { in.injectMouseMove({x, y}); });
  r.runFrames(1);
  r.pollNormally();
  // The frame may have moved, hidden or covered the node: look again where the button goes down.
  if (std::string problem = where(x, y); !problem.empty()) return {problem};
  GameObject* node = findUiNode(r.engine().scene(), path).node;
  GameObject* handler = pressHandlerAt(*node, x, y);
  if (!handler) return {format("cannot press {}: nothing at its centre takes a press or a click", path)};
  Pressed out{
      {}, handler->instanceId(), EventSystem::findHandler(handler, UiEventType::PointerClick) == handler};
  const EventSystem::Delivered& delivered = EventSystem::current().delivered();
  int before = delivered.presses;
  r.pollWith([x, y](InputState& in) {
    in.injectMouseMove({x, y});
    in.injectMouseButton(0, true);
  });
  r.runFrames(1);
  r.pollNormally();
  out.buttonWentDown = delivered.presses != before;
  if (!out.buttonWentDown)
    out.failure = format("the press on {} did not happen: the primary button was already held", path);
  else if (delivered.pressedId != out.handlerId)
    out.failure = format("the press on {} did not reach its handler", path);
  return out;
}

void releasePointer(ScriptRunner& r) {
  r.pollWith([](InputState& in) { in.injectMouseButton(0, false); });
  r.runFrames(1);
  r.pollNormally();
}

// Presses and releases; the click must reach the pressed handler unless the press itself took it
// away (a press that closes its screen or hides its button).
std::string tapAt(ScriptRunner& r, const std::string& path) {
  Pressed pressed = pressAt(r, path);
  if (!pressed.failure.empty()) {
    if (pressed.buttonWentDown) releasePointer(r);
    return pressed.failure;
  }
  const EventSystem::Delivered& delivered = EventSystem::current().delivered();
  int before = delivered.clicks;
  GameObject* handler = EventSystem::current().pointer().pointerPress.get();
  bool stillThere = handler && handler->instanceId() == pressed.handlerId && handler->activeInHierarchy() &&
                    !handler->destroyRequested();
  releasePointer(r);
  if (!pressed.expectsClick || !stillThere) return {};
  if (delivered.clicks == before || delivered.clickedId != pressed.handlerId)
    return format("the click on {} did not happen (the pointer was not released over it)", path);
  return {};
}

// The pointer goes to the node's centre (one frame), the button goes down there (one frame), the pointer
// moves by (dx, dy) in `frames` even steps with the button held, and the button comes up (one frame)
// unless `hold`: a finger dragged across a scratch card or a stick.
std::string dragFrom(ScriptRunner& r, const std::string& path, float dx, float dy, int frames, bool hold) {
  NodeLookup found = findUiNode(r.engine().scene(), path);
  if (!found.node) return format("cannot drag {}: {}", path, found.problem);
  float x = 0, y = 0;
  if (std::string problem = checkTappable(*found.node, path, x, y); !problem.empty())
    return format("cannot drag {}: {}", path, problem);
  r.pollWith([x, y](InputState& in) { in.injectMouseMove({x, y}); });
  r.runFrames(1);
  r.pollWith([x, y](InputState& in) { in.injectMouseButton(0, true); });
  r.runFrames(1);
  for (int i = 1; i <= frames; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(frames);
    r.pollWith([x, y, dx, dy, t](InputState& in) { in.injectMouseMove({x + dx * t, y + dy * t}); });
    r.runFrames(1);
  }
  r.pollNormally();
  if (!hold) releasePointer(r);
  return {};
}

}  // namespace

std::string tapNode(ScriptRunner& runner, const std::string& path) { return tapAt(runner, path); }

void addPointerCommands(ScriptRunner& runner) {
  runner.addCommand("tap", {[](const Line& l) { checkPath(l, "tap PATH"); },
                            [](const Line& l, ScriptRunner& r) { return tapAt(r, l.words[0]); }, true});
  runner.addCommand("press",
                    {[](const Line& l) { checkPath(l, "press PATH"); },
                     [](const Line& l, ScriptRunner& r) { return pressAt(r, l.words[0]).failure; }, true});
  runner.addCommand("drag", {[](const Line& l) {
                               if (l.words.size() != 4 && !(l.words.size() == 5 && l.words[4] == "hold"))
                                 throw ScriptError("usage: drag PATH DX DY FRAMES [hold]");
                               if (std::string problem = checkNodePath(l.words[0]); !problem.empty())
                                 throw ScriptError(problem);
                               checkedMove(l.words[1], l.words[2], l.words[3]);
                             },
                             [](const Line& l, ScriptRunner& r) {
                               const PointerMove d = checkedMove(l.words[1], l.words[2], l.words[3]);
                               return dragFrom(r, l.words[0], d.dx, d.dy, d.frames, l.words.size() == 5);
                             },
                             true});
  runner.addCommand("release", {[](const Line& l) {
                                  if (!l.words.empty()) throw ScriptError("usage: release");
                                },
                                [](const Line&, ScriptRunner& r) {
                                  releasePointer(r);
                                  return std::string();
                                }});
  // node.PATH: "shown" (active in the hierarchy), "hidden" or "absent", for what a tap cannot reach (a
  // tip's text, a node under a mask).
  runner.addQuery(
      "node",
      [&runner](const std::string& path) {
        NodeLookup found = findUiNode(runner.engine().scene(), path);
        if (!found.node) return std::optional<std::string>("absent");
        return std::optional<std::string>(found.node->activeInHierarchy() ? "shown" : "hidden");
      },
      [](const std::string& path) { return checkNodePath(path).empty(); });
  // localy.PATH: the node's local y position (what a banner's button lift changes); absent when no node.
  runner.addQuery(
      "localy",
      [&runner](const std::string& path) {
        NodeLookup found = findUiNode(runner.engine().scene(), path);
        if (!found.node) return std::optional<std::string>("absent");
        return std::optional<std::string>(format("{}", found.node->transform()->localPosition().y));
      },
      [](const std::string& path) { return checkNodePath(path).empty(); });
}

}  // namespace rr::qa
