// The on-screen SDK log: a scrolling list of lines with show, hide and clear buttons.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/fields.hpp"
#include "engine/core/ref.hpp"

namespace rr {
class Button;
class GameObject;
class RectTransform;
class ScrollRect;
class Template;
}  // namespace rr

namespace OrvoAdComponent {

// On the root of the log view template.
class LogView : public rr::Component {
 public:
  rr::Ref<rr::Button> BtnShow;
  rr::Ref<rr::Button> BtnHide;
  rr::Ref<rr::Button> BtnClear;
  rr::Ref<rr::ScrollRect> scrollView;
  rr::Ref<rr::RectTransform> content;
  // The template of one line (a text node).
  std::shared_ptr<rr::Template> textItem;
  std::vector<rr::Ref<rr::GameObject>> logItems;
  // Texts received while the list was hidden.
  std::vector<std::string> pendingLogs;

  // Adds a line, or keeps it pending while the list is hidden.
  void showLog(const std::string& str);
  void showList();
  void hideList();
  void clearLines();

  void awake() override;
  void onDestroy() override;
  static void describeFields(rr::FieldList<LogView>& f);

 private:
  bool listShown() const;
  void addLine(const std::string& str);
};

}  // namespace OrvoAdComponent
