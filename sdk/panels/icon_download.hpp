// A picture downloaded into an image view: the sidebar widget's icon and the game icon of its panel.
#pragma once
#include <string>

#include "engine/core/ref.hpp"
#include "engine/routine/routine.hpp"
#include "sdk/core/orvo_log_type.hpp"

namespace rr {
class UiImage;
}  // namespace rr

namespace OrvoAdComponent {

// A frame-stepped routine (started on the view that wants the picture): GETs `url` with the engine's
// HTTP client and, when a picture arrives and `target` still exists, gives it the whole picture as a
// sprite pivoted at the centre. A failure logs "加载图标失败: " and the error at `failureLevel`, and the
// target keeps the picture it had.
rr::Routine downloadIcon(std::string url, rr::Ref<rr::UiImage> target, OrvoLogType failureLevel);

}  // namespace OrvoAdComponent
