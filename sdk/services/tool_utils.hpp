// A view that follows a switch of the server configuration (the video icon status).
#pragma once
#include "engine/core/component.hpp"
#include "engine/core/fields.hpp"
#include "engine/core/ref.hpp"

namespace OrvoAdComponent {

enum class ToolUtilsType { None = 0, VideoIconStatus = 1 };

class ToolUtils : public rr::Component {
 public:
  ToolUtilsType type = ToolUtilsType::None;
  // Its own object when not set.
  rr::Ref<rr::GameObject> target;

  void awake() override;
  static void describeFields(rr::FieldList<ToolUtils>& f);
};

}  // namespace OrvoAdComponent
