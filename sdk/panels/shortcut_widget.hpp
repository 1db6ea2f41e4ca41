// The menu's desktop-shortcut button: a tap asks the platform for the shortcut, a red dot tells that
// today's reward is still open.
#pragma once
#include "engine/core/component.hpp"
#include "engine/core/fields.hpp"
#include "engine/core/ref.hpp"

namespace rr {
class GameObject;
}  // namespace rr

namespace OrvoAdComponent {

// On the widget template's root, beside its button; one live widget (OrvoUtils::_shortcutWidget).
class ShortCutWidget : public rr::Component {
 public:
  rr::Ref<rr::GameObject> redPoint;

  void updateRedPoint();
  void OnBtnClickListener();

  void awake() override;
  void onEnable() override;
  void onDestroy() override;
  static void describeFields(rr::FieldList<ShortCutWidget>& f) {
    f.add("redPoint", &ShortCutWidget::redPoint);
  }
};

}  // namespace OrvoAdComponent
