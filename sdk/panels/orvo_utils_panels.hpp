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

class BoxPage;
class LogView;
class MoreGamePage;
class MoreGameWidget;
class OrvoAdParame;
class PrivacyPanel;
class PrivacyWidget;

// Every mutable process-wide field of OrvoUtilsPanels, with its initial value: a reset is `panelsState = {}`.
struct OrvoUtilsPanelsState {
  rr::Ref<LogView> logOutView;
  // The current consent panel and privacy widget (at most one of each).
  rr::Ref<PrivacyPanel> _privacyPanel;
  rr::Ref<PrivacyWidget> _privacyWidget;
  // The open chest and more-games pop-ups, the more-games widget and the editor's game-club placeholder
  // (at most one of each).
  rr::Ref<BoxPage> _boxPage;
  rr::Ref<MoreGamePage> _moreGamePage;
  rr::Ref<MoreGameWidget> _moreGamesWidget;
  rr::Ref<rr::GameObject> _gameClubWidget;
};

class OrvoUtilsPanels : public OrvoUtilsAds {
 public:
  static inline OrvoUtilsPanelsState panelsState;
  // The named fields, as the callers know them.
  static inline rr::Ref<LogView>& logOutView = panelsState.logOutView;
  static inline rr::Ref<PrivacyPanel>& _privacyPanel = panelsState._privacyPanel;
  static inline rr::Ref<PrivacyWidget>& _privacyWidget = panelsState._privacyWidget;
  static inline rr::Ref<BoxPage>& _boxPage = panelsState._boxPage;
  static inline rr::Ref<MoreGamePage>& _moreGamePage = panelsState._moreGamePage;
  static inline rr::Ref<MoreGameWidget>& _moreGamesWidget = panelsState._moreGamesWidget;
  static inline rr::Ref<rr::GameObject>& _gameClubWidget = panelsState._gameClubWidget;

  // The SDK canvas "AdCanvas", made on first use.
  static rr::GameObject* GetAdCanvas();
  // Places an SDK widget on its parent (the SDK canvas when the record names none) by the record's margins.
  static void setNodeTransform(rr::Transform* view, OrvoAdParame& adParame, bool needAutoAdaptationScale);
};

}  // namespace OrvoAdComponent
