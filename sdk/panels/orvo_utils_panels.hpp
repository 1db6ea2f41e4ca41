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
class PrivacyPanel;
class PrivacyWidget;

// Every mutable process-wide field of OrvoUtilsPanels, with its initial value: a reset is `panelsState = {}`.
struct OrvoUtilsPanelsState {
  rr::Ref<LogView> logOutView;
  // The current consent panel and privacy widget (at most one of each).
  rr::Ref<PrivacyPanel> _privacyPanel;
  rr::Ref<PrivacyWidget> _privacyWidget;
};

class OrvoUtilsPanels : public OrvoUtilsAds {
 public:
  static inline OrvoUtilsPanelsState panelsState;
  // The named fields, as the callers know them.
  static inline rr::Ref<LogView>& logOutView = panelsState.logOutView;
  static inline rr::Ref<PrivacyPanel>& _privacyPanel = panelsState._privacyPanel;
  static inline rr::Ref<PrivacyWidget>& _privacyWidget = panelsState._privacyWidget;

  // The SDK canvas "AdCanvas", made on first use.
  static rr::GameObject* GetAdCanvas();
  // Places an SDK widget on its parent (the SDK canvas when the record names none) by the record's margins.
  static void setNodeTransform(rr::Transform* view, OrvoAdParame& adParame, bool needAutoAdaptationScale);
};

}  // namespace OrvoAdComponent
