// A button's press animation: it shrinks to 80 % and grows back, 0.2 s each way.
#pragma once
#include "engine/core/component.hpp"
#include "engine/core/fields.hpp"
#include "engine/core/ref.hpp"
#include "engine/routine/routine.hpp"

namespace rr {
class Button;
}  // namespace rr

namespace OrvoAdComponent {

class ButtonScale : public rr::Component {
 public:
  rr::Ref<rr::Button> button;
  bool isAnimating = false;

  void start() override;
  // A tap while the animation runs starts it again from full size.
  void OnClick();
  static void describeFields(rr::FieldList<ButtonScale>&) {}

 private:
  rr::Routine press();
};

}  // namespace OrvoAdComponent
