// Every SDK call the screens make, behind one replaceable object: the default forwards to the SDK's ad
// manager and facade (OrvoAdManager, OrvoUtils, PlatUtils); tests install a recording one.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace rr {
class Transform;
}

class ScreensSdk {
 public:
  virtual ~ScreensSdk() = default;

  // The one in use (the ads-off answers until another is installed).
  static ScreensSdk& get();
  // Installs `sdk` (null: back to the default) and returns the one it replaced.
  static std::unique_ptr<ScreensSdk> install(std::unique_ptr<ScreensSdk> sdk);

  // Ad manager.
  virtual void showBannerAd(int location);
  virtual void hideBannerAd();
  virtual void showIntersititialAd(int location);
  virtual void showCustomAd(int location);
  virtual void hideCustomAd(int location);
  virtual void hideNativeIcon();
  // Exactly one of the two runs, now or later, on the main thread.
  virtual void showReardVideoAd(std::function<void()> onSuccess,
                                std::function<void(const std::string& message)> onFail);

  // Level reports.
  virtual void GameStart(int level, const std::string& gameName);
  virtual void GameWin(int level, bool showAd, const std::string& gameName);
  virtual void GameFail(int level, bool showAd, const std::string& gameName);

  // SDK facade.
  // Runs the action once the server configuration is in (at once when it already is).
  virtual void registerServerInitEvent(std::function<void()> action);
  virtual bool getConfigBooleanValue(std::string_view key, bool defaultValue);
  // The channel of a native Android build ("oppo", ...); empty elsewhere.
  virtual std::string native_channel();
  virtual int getFeedGameScene();
  virtual void reportScene();
  virtual void reportRevisit(int scene, int timeMS);
  virtual void HideGameClubWidget();
  // Pixels along the bottom of the screen that an SDK banner covers now; 0 when none does.
  virtual float bottomBannerHeight();
  // The link that reopens the privacy agreement, under `parent` at the margins from its right and bottom
  // edges.
  virtual void showPrivacyWidget(rr::Transform* parent, float right, float bottom);
  // The daily-reward widgets under `parent`, at the margins from its left and top edges; their reward
  // actions do nothing (the platform's shortcut or sidebar is the player's gain).
  virtual void showSidebarWidget(rr::Transform* parent, float left, float top, float scale);
  virtual void ShowShortcutWidget(rr::Transform* parent, float left, float top, float scale);
  // The promotion entries under `parent`, at the margins from its left and top edges.
  virtual void showMoreGamesWidget(rr::Transform* parent, float left, float top, float scale);
  virtual void showNativeIconAd(rr::Transform* parent, float left, float top, float scale);
  virtual void ShowGameClubWidget(rr::Transform* parent, float left, float top, float scale);
  virtual void ShowRecommendPage();
  // The canvas the SDK's views sit on (ad views, panels, widgets); null before the SDK started.
  virtual rr::Transform* sdkViewCanvas();
};
