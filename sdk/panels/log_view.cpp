// Log view lines, the pending list while hidden, and the three buttons.
#include "sdk/panels/log_view.hpp"

#include <utility>

#include "engine/assets/template.hpp"
#include "engine/core/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/text.hpp"
#include "sdk/panels/orvo_utils_panels.hpp"

namespace OrvoAdComponent {

void LogView::awake() {
  if (BtnShow) BtnShow->onClick.addListener([this] { showList(); });
  if (BtnHide) BtnHide->onClick.addListener([this] { hideList(); });
  if (BtnClear) BtnClear->onClick.addListener([this] { clearLines(); });
  gameObject()->setActive(true);
}

// The reference is cleared only while it still names this view, so the end of an old view cannot
// drop a newer one.
void LogView::onDestroy() {
  // The next line then makes a new view.
  if (OrvoUtilsPanels::logOutView.get() == this) OrvoUtilsPanels::logOutView.reset();
}

// Looks at the list's own active flag. Without a scroll view the list counts as hidden, so texts
// go to the pending list.
bool LogView::listShown() const { return scrollView && scrollView->gameObject()->activeSelf(); }

void LogView::showLog(const std::string& str) {
  if (listShown())
    addLine(str);
  else
    pendingLogs.push_back(str);
  // A view left hidden (or open) for a long run keeps only the newest lines.
  if (std::size_t size = pendingLogs.size(); size > OrvoUtilsPanels::maxBufferedLogs)
    pendingLogs.erase(
        pendingLogs.begin(),
        pendingLogs.begin() + static_cast<std::ptrdiff_t>(size - OrvoUtilsPanels::maxBufferedLogs));
}

// The pending list is emptied by the exchange before the loop runs, so each text is added once,
// oldest first.
void LogView::showList() {
  if (scrollView) scrollView->gameObject()->setActive(true);
  for (const std::string& text : std::exchange(pendingLogs, {})) addLine(text);
}

void LogView::hideList() {
  if (scrollView) scrollView->gameObject()->setActive(false);
}

// Pending texts go too, or the next showList() would bring back lines from before the clear. A
// line destroyed elsewhere is an empty reference and is skipped.
void LogView::clearLines() {
  for (const rr::Ref<rr::GameObject>& line : logItems)
    if (line) rr::destroy(line.get());
  logItems.clear();
  pendingLogs.clear();
}

void LogView::addLine(const std::string& str) {
  // Without a line template or a content node the text is dropped; showList() has by then already
  // taken it off the pending list.
  if (!textItem || !content) return;
  rr::GameObject* line = rr::instantiate(textItem, content.get());
  // As wide as the screen (in the canvas's units) less a margin; the template keeps its height.
  float screenWidth = static_cast<float>(rr::Screen::width());
  if (rr::Canvas* canvas = gameObject()->getComponentInParent<rr::Canvas>())
    if (rr::RectTransform* root = canvas->rootCanvas()->rectTransform()) screenWidth = root->rect().width;
  if (auto* rect = dynamic_cast<rr::RectTransform*>(line->transform()))
    rect->setSizeWithCurrentAnchors(rr::RectTransform::Axis::Horizontal, screenWidth - 80);
  if (rr::Text* text = line->getComponentInChildren<rr::Text>(true)) text->setText(str);
  logItems.emplace_back(line);
  // Each call adds one line, so removing the single oldest one is enough to keep the limit.
  if (logItems.size() > OrvoUtilsPanels::maxBufferedLogs) {
    if (logItems.front()) rr::destroy(logItems.front().get());
    logItems.erase(logItems.begin());
  }
  line->setActive(true);
  // The layout is rebuilt at once, after the line is active, so that the scroll to the bottom
  // reckons with the new line's height.
  rr::rebuildLayoutImmediate(*content);
  if (scrollView) scrollView->scrollToBottom();
}

void LogView::describeFields(rr::FieldList<LogView>& f) {
  f.add("BtnShow", &LogView::BtnShow)
      .add("BtnHide", &LogView::BtnHide)
      .add("BtnClear", &LogView::BtnClear)
      .add("scrollView", &LogView::scrollView)
      .add("content", &LogView::content)
      .add("textItem", &LogView::textItem);
}

}  // namespace OrvoAdComponent
