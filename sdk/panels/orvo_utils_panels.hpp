// The panels part of the SDK's facade: the SDK canvas every panel and widget is drawn on, the widget
// placement helper and the on-screen log view. OrvoUtils inherits these.
#pragma once
#include "engine/core/ref.hpp"
#include "sdk/ads/orvo_utils_ads.hpp"

namespace rr {
class GameObject;
class Transform;
}  // namespace rr

namespace OrvoAdComponent {

class LogView;
class OrvoAdParame;

class OrvoUtilsPanels : public OrvoUtilsAds {
 public:
  static inline rr::Ref<LogView> logOutView;

  // The SDK canvas "AdCanvas", made on first use.
  static rr::GameObject* GetAdCanvas();
  // Places an SDK widget on its parent (the SDK canvas when the record names none) by the record's margins.
  static void setNodeTransform(rr::Transform* view, OrvoAdParame& adParame, bool needAutoAdaptationScale);
};

}  // namespace OrvoAdComponent
