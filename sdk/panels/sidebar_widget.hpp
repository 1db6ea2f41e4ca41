// The menu's sidebar button: the icon downloaded from the server's address, a red dot while today's
// reward is open; a tap opens the sidebar panel.
#pragma once
#include "engine/core/component.hpp"
#include "engine/core/fields.hpp"
#include "engine/core/ref.hpp"

namespace rr {
class GameObject;
class UiImage;
}  // namespace rr

namespace OrvoAdComponent {

// On the widget template's root, beside its button; one live widget (OrvoUtils::_sideBarWidget).
class SidebarWidget : public rr::Component {
 public:
  rr::Ref<rr::UiImage> spr_icon;
  rr::Ref<rr::GameObject> redPoint;

  void updateRedPoint();
  void OnBtnClickListener();

  void awake() override;
  void onEnable() override;
  void onDestroy() override;
  static void describeFields(rr::FieldList<SidebarWidget>& f);
};

}  // namespace OrvoAdComponent
