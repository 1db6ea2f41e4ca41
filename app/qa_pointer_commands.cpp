// tap, press and release: the primary button at a UI node's centre, through Input and the event system.
#include <string>

#include "app/qa_runner.hpp"
#include "app/qa_ui_commands.hpp"
#include "app/qa_ui_nodes.hpp"
#include "engine/core/engine.hpp"
#include "engine/log/format.hpp"

namespace rr::qa {
namespace {

void checkPath(const Line& l, const char* usage) {
  if (l.words.size() != 1) throw ScriptError(format("usage: {}", usage));
  if (std::string problem = checkNodePath(l.words[0]); !problem.empty()) throw ScriptError(problem);
}

// Moves the pointer to the node's centre and presses there (one frame); "" or why it could not.
std::string pressAt(ScriptRunner& r, const std::string& path) {
  NodeLookup found = findUiNode(r.engine().scene(), path);
  if (!found.node) return format("cannot press {}: {}", path, found.problem);
  float x = 0, y = 0;
  if (std::string problem = checkTappable(*found.node, path, x, y); !problem.empty())
    return format("cannot press {}: {}", path, problem);
  r.pollWith([x, y](InputState& in) {
    in.injectMouseMove({x, y});
    in.injectMouseButton(0, true);
  });
  r.runFrames(1);
  r.pollNormally();
  return {};
}

void releasePointer(ScriptRunner& r) {
  r.pollWith([](InputState& in) { in.injectMouseButton(0, false); });
  r.runFrames(1);
  r.pollNormally();
}

}  // namespace

void addPointerCommands(ScriptRunner& runner) {
  runner.addCommand("tap", {[](const Line& l) { checkPath(l, "tap PATH"); },
                            [](const Line& l, ScriptRunner& r) {
                              std::string failure = pressAt(r, l.words[0]);
                              if (failure.empty()) releasePointer(r);
                              return failure;
                            },
                            true});
  runner.addCommand("press", {[](const Line& l) { checkPath(l, "press PATH"); },
                              [](const Line& l, ScriptRunner& r) { return pressAt(r, l.words[0]); }, true});
  runner.addCommand("release", {[](const Line& l) {
                                  if (!l.words.empty()) throw ScriptError("usage: release");
                                },
                                [](const Line&, ScriptRunner& r) {
                                  releasePointer(r);
                                  return std::string();
                                }});
}

}  // namespace rr::qa
