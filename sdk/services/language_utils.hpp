// Shows the English or the Chinese variant of a view by the player's language.
#pragma once
#include "engine/core/component.hpp"
#include "engine/core/fields.hpp"
#include "engine/core/ref.hpp"

namespace OrvoAdComponent {

class LanguageUtils : public rr::Component {
 public:
  // Either may be missing.
  rr::Ref<rr::GameObject> obj_en;
  rr::Ref<rr::GameObject> obj_zh;

  void start() override;
  static void describeFields(rr::FieldList<LanguageUtils>& f);
};

}  // namespace OrvoAdComponent
