// The SDK's facade and the holder of its process-wide state; its component sits on the object "OrvoUtils".
// Its static interface is built in layers, each in the folder of its part and each using only those
// below it: OrvoUtilsCore (sdk/core: state, configuration, gates, log) <- OrvoUtilsServices
// (sdk/services: HTTP, platform tool, device services) <- OrvoUtilsAds (sdk/ads) <- OrvoUtilsPanels
// (sdk/panels: the SDK canvas, widget placement) <- OrvoUtilsRewardWidgets (sdk/panels: the
// shortcut and sidebar rewards) <- OrvoUtils (here: launch, host messages, the
// automatic ads and pop-ups, the component).
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/fields.hpp"
#include "engine/core/ref.hpp"
#include "engine/json/json_fwd.hpp"
// Two parts of the facade the game names itself: the storage door of its save record and the
// platform facts (the game includes no other SDK header).
#include "sdk/core/orvo_local_storage.hpp"
#include "sdk/core/plat_utils.hpp"
#include "sdk/panels/orvo_utils_reward_widgets.hpp"

namespace rr {
class Template;
}  // namespace rr

namespace OrvoAdComponent {

// The game calls the static operations; the component exists once, below "OrvoUtilsPar", and is
// inactive in the scene until LaunchAdCompent activates it.
class OrvoUtils : public rr::Component, public OrvoUtilsRewardWidgets {
 public:
  static inline rr::Ref<OrvoUtils> instance;

  // ---- Templates the scene sets on the component ----
  std::shared_ptr<rr::Template> logViewPrefab;
  // The simulated ad views of the debug agent.
  std::shared_ptr<rr::Template> nativeBannerPrefab;
  std::shared_ptr<rr::Template> nativeIntersitialPrefab;
  std::shared_ptr<rr::Template> nativeIconPrefab;
  std::shared_ptr<rr::Template> privacyPanelPrefab;
  std::shared_ptr<rr::Template> privacyWidgetPrefab;
  // The desktop-shortcut and sidebar widgets and panels.
  std::shared_ptr<rr::Template> shortcutWidgetPrefab;
  std::shared_ptr<rr::Template> desktopPanelPrefab;
  std::shared_ptr<rr::Template> sideBarWidgetPrefab;
  std::shared_ptr<rr::Template> sideBarPanelPrefab;
  // The chest and more-games pop-up pages and the more-games widget.
  std::shared_ptr<rr::Template> boxPagePrefab;
  std::shared_ptr<rr::Template> moreGamePagePrefab;
  std::shared_ptr<rr::Template> moreGamesWidgetPrefab;
  // The members the shipped SDK object must set: without them the log view, the consent panel (and with it
  // the server-init gate), the privacy widget, the pop-ups or the more-games widget cannot appear.
  static constexpr const char* requiredTemplateFields[] = {"logViewPrefab",       "privacyPanelPrefab",
                                                           "privacyWidgetPrefab", "boxPagePrefab",
                                                           "moreGamePagePrefab",  "moreGamesWidgetPrefab"};

  // ---- Launch and initialisation ----
  // Starts the SDK from the game's boot; on return (Android, editor) configuration, tool and ad manager
  // exist.
  static void LaunchAdCompent();
  void init();
  // The active configuration for this platform, or null.
  static std::shared_ptr<rr::Json> loadConfig();
  // The editor's local configuration: a JSON object whose member "other" holds the game and company
  // texts and whose member "test" is the active configuration.
  static constexpr const char* localConfigPath = "OrvoConfig/configs";
  static constexpr const char* localConfigOther = "other";
  static constexpr const char* localConfigActive = "test";
  static void initAdManagerAndTool();

  // ---- Host messages (the host calls them on this object by method name) ----
  static void onManagerConfigCallBack(const std::string& result);
  static void onShowCallBack(const std::string& result);
  static void rewardVideoAdCallBack(const std::string& result);
  static void showLogCall(const std::string& message);
  static void KyxEventAd(const std::string& jsonData);
  static void KyxEventAdWithObj(const std::string& jsonData);

  // ---- Privacy widget (sdk/orvo_utils_privacy.cpp; the panel is declared with the close gate) ----
  // The widget that reopens the agreement, under adParame->parent (the SDK canvas when unset), placed by its
  // margins and coloured by adParame->color; a null record only logs.
  static void showPrivacyWidget(OrvoAdParame* adParame);
  static void hidePrivacyWidget();

  // ---- Automatic ad placement (sdk/orvo_ad_placement.cpp) ----
  // 0 none, 1 chest pop-up, 2 more-games pop-up.
  static int GetBeforeGameOverAdType(int level);
  static void ShowBeforeGameOverAd(std::function<void()> closeCallFunc, std::function<void()> rewardCallFunc,
                                   int level);
  static bool isShowTrySkin(int curLevel);
  static void showLoadPageWechatInterstitialAd(std::string_view id,
                                               const std::function<void()>& closeAdOrLoadFailAction);
  // The ads the server asks for on entering the game and on timers, started once its configuration is ready.
  static void startServerControlledAds();

  // ---- Chest and more-games pop-ups (sdk/orvo_utils_popups.cpp) ----
  // Opens the page on the ad canvas, replacing an open one of its kind without running that one's actions.
  // When the page cannot open (switched off, no template) closeCallFunc runs at once.
  static void showBoxPage(std::function<void()> closeCallFunc, std::function<void()> rewardCallFunc);
  static void showMoreGamePage(std::function<void()> closeCallFunc, std::function<void()> rewardCallFunc);

  // ---- More-games widget, game club, recommend page (sdk/orvo_utils_more_games.cpp) ----
  static bool isShowMoreGamesWidget();
  static void showMoreGamesWidget(OrvoAdParame* param);
  static void hideMoreGamesWidget();
  // The game club belongs to the WeChat host: the editor shows a placeholder, the other platforms nothing.
  static void ShowGameClubWidget(OrvoAdParame* param);
  static void HideGameClubWidget();
  static void ShowGameClubPage();
  static void ShowRecommendPage();

  // Returns every process-wide field (timers included) to its initial value, as at process start: for a
  // program that runs another engine in the same process.
  static void resetState();

  void awake() override;
  static void describeFields(rr::FieldList<OrvoUtils>& f);

 private:
  void listenForHostMessages();
  // The action registered on the server-init gate at start-up.
  static void onServerConfigReady();
};

}  // namespace OrvoAdComponent
