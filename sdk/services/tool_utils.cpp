// ToolUtils: the video icon shown only while the server's "VideoIconStatus" is 0.
#include "sdk/services/tool_utils.hpp"

#include "engine/core/game_object.hpp"
#include "engine/log/log.hpp"
#include "sdk/services/orvo_utils_services.hpp"

namespace OrvoAdComponent {

void ToolUtils::awake() {
  if (!target) target = gameObject();
  if (type != ToolUtilsType::VideoIconStatus) {
    rr::log::error("ServeToolType is None");
    return;
  }
  target->setActive(OrvoUtilsServices::getConfigIntValue("VideoIconStatus", 0) == 0);
}

void ToolUtils::describeFields(rr::FieldList<ToolUtils>& f) {
  f.add("type", &ToolUtils::type).add("target", &ToolUtils::target);
}

}  // namespace OrvoAdComponent
