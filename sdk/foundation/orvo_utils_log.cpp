// The SDK log: console, pre-ready buffer, and the on-screen log view on its own top canvas.
#include <exception>
#include <utility>

#include "engine/assets/template.hpp"
#include "engine/core/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/log/format.hpp"
#include "engine/log/log.hpp"
#include "engine/log/outside_text.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "sdk/foundation/log_view.hpp"
#include "sdk/foundation/orvo_utils.hpp"

namespace OrvoAdComponent {
namespace {

// Sends each SDK message to the console, the on-screen view or a start-up buffer, depending on the
// log switches. While the view is off and the SDK is not ready, lines collect in a bounded buffer;
// the first message logged with the view on empties that buffer into it, oldest first. The view
// and its canvas are made only when a line needs them. Failures inside this path are reported
// straight to the engine log, because going through showLog would lead back here.
constexpr int kLogCanvasOrder = 32767;  // above the SDK canvas (1000) and every game screen

// Looks the canvas up by name first, so repeated attempts to make the view share one canvas.
rr::GameObject* logCanvas() {
  if (rr::GameObject* found = rr::GameObject::find("CanvasLog")) return found;
  rr::GameObject* object = rr::GameObject::createWith<rr::RectTransform>("CanvasLog");
  auto* canvas = object->addComponent<rr::Canvas>();
  canvas->setRenderMode(rr::RenderMode::ScreenSpaceOverlay);
  canvas->setSortingOrder(kLogCanvasOrder);
  // The view's heights (1000 in portrait, 600 in landscape) are in units of the SDK's design size.
  bool landscape = rr::Screen::height() < rr::Screen::width();
  auto* scaler = object->addComponent<rr::CanvasScaler>();
  scaler->setUiScaleMode(rr::ScaleMode::ScaleWithScreenSize);
  scaler->setReferenceResolution(landscape ? rr::Vector2(1920, 1080) : rr::Vector2(1080, 1920));
  scaler->setMatchWidthOrHeight(landscape ? 1.0f : 0.0f);
  object->addComponent<rr::GraphicRaycaster>();
  return object;
}

// Keeps the newest lines while the gate stays closed (a run where it never opens would grow it for ever).
void bufferEarlyLine(std::string line) {
  std::vector<std::string>& buffer = OrvoUtils::logArray;
  if (buffer.size() >= OrvoUtils::maxBufferedLogs) {
    // The warning comes once per overflow, as the drop count is still zero only then. It bypasses
    // showLog, which would call this function again with the buffer still full and recurse without
    // end.
    if (OrvoUtils::logArrayDropped == 0)
      rr::log::warn(
          rr::format("[OrvoCommon]:the start-up log buffer holds {} lines: the oldest are dropped from "
                     "now on",
                     OrvoUtils::maxBufferedLogs));
    // Makes room for exactly one more line: at 1000 held lines with a limit of 1000, the excess is
    // 1.
    std::size_t excess = buffer.size() - OrvoUtils::maxBufferedLogs + 1;
    buffer.erase(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(excess));
    OrvoUtils::logArrayDropped += excess;
  }
  buffer.push_back(std::move(line));
}

}  // namespace

void OrvoUtils::showLog(std::string_view message, OrvoLogType logType) {
  // Messages carry server answers, host messages and configuration values: one line each, of bounded size.
  std::string text = rr::outsideText(message, kLogLineLimit);
  if (show_log_to_console) {
    std::string line = "[OrvoCommon]:" + text;
    if (logType == OrvoLogType::Info)
      rr::log::info(line);
    else
      rr::log::error(line);
  }
  // The order keeps the view chronological: the count of dropped lines, the buffered lines, then
  // this message. Exchanging before printing empties the shared state first, so each buffered line
  // is handed over once.
  if (is_show_log_view) {
    if (std::size_t dropped = std::exchange(logArrayDropped, 0))
      printLogsToView(rr::format("({} earlier lines were dropped)", dropped));
    for (const std::string& buffered : std::exchange(logArray, {})) printLogsToView(buffered);
    printLogsToView(text);
  } else if (!commonIsInit) {
    // Once commonIsInit is set, lines are no longer buffered while the view is off; the console is
    // then their only outlet.
    bufferEarlyLine(std::move(text));
  }
}

void OrvoUtils::printLogsToView(const std::string& str) {
  if (!logOutView && instance && instance->logViewPrefab) {
    rr::GameObject* canvasObject = logCanvas();
    // A canvas found by name may not have been made by logCanvas, so its mode and order are set
    // again.
    if (auto* canvas = canvasObject->getComponent<rr::Canvas>()) {
      canvas->setRenderMode(rr::RenderMode::ScreenSpaceOverlay);
      canvas->setSortingOrder(kLogCanvasOrder);
    }
    // The root is marked, not the canvas itself, because a found canvas may sit below another
    // object.
    rr::dontDestroyOnLoad(canvasObject->transform()->root()->gameObject());
    try {
      rr::GameObject* viewObject = rr::instantiate(instance->logViewPrefab, canvasObject->transform());
      auto* view = viewObject->getComponent<LogView>();
      if (!view) {
        rr::log::error(rr::format("the log view template '{}' has no LogView component on its root",
                                  instance->logViewPrefab->source()));
        // Without this, each further line would leave another unusable object behind, since
        // logOutView stays unset and the next call tries again.
        rr::destroy(viewObject);
        return;
      }
      viewObject->setActive(true);
      if (auto* rect = dynamic_cast<rr::RectTransform*>(viewObject->transform())) {
        bool landscape = rr::Screen::height() < rr::Screen::width();
        rect->setSizeWithCurrentAnchors(rr::RectTransform::Axis::Vertical, landscape ? 600.0f : 1000.0f);
      }
      // Stored last, so a view whose set-up threw is not kept.
      logOutView = view;
    } catch (const std::exception& e) {
      rr::log::error(rr::format("the log view could not be made: {}", e.what()));
      return;
    }
  }
  if (logOutView) logOutView->showLog(str);
}

}  // namespace OrvoAdComponent
