// The small "《隐私协议》" link the game places on its screens to reopen the agreement.
#pragma once
#include "engine/core/component.hpp"
#include "engine/core/fields.hpp"

namespace OrvoAdComponent {

// On the widget template's root; its first button calls OnBtnClickListener.
class PrivacyWidget : public rr::Component {
 public:
  // Android: the Java side's agreement ("showPrivacyAgreement"); elsewhere the panel on its privacy page.
  void OnBtnClickListener();

  void awake() override;
  void onDestroy() override;
  static void describeFields(rr::FieldList<PrivacyWidget>&) {}
};

}  // namespace OrvoAdComponent
