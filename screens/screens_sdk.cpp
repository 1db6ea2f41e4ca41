// The screens' SDK calls, forwarded to the SDK's ad manager and facade.
#include "screens/screens_sdk.hpp"

#include <exception>

#include "sdk/ads/orvo_ad_manager.hpp"
#include "sdk/ads/orvo_ad_parame.hpp"
#include "sdk/ads/reward_video_call_back.hpp"
#include "sdk/orvo_utils.hpp"
#include "sdk/services/orvo_game_analytics.hpp"
#include "shell/common/debugger.hpp"

using OrvoAdComponent::OrvoAdManager;
using OrvoAdComponent::OrvoUtils;

namespace {
// Keeps the one ScreensSdk object in use and gives its calls their default bodies. The object is
// built on first use, so get() works before anything was installed. Ad calls look the SDK's ad
// manager up afresh each time and do nothing while there is none, except the rewarded video, which
// then reports success. Level reports go to OrvoGameAnalytics, and the rest goes to OrvoUtils or
// PlatUtils. Widget calls first pack their parent and margins into an OrvoAdParame.
std::unique_ptr<ScreensSdk>& current() {
  static std::unique_ptr<ScreensSdk> sdk = std::make_unique<ScreensSdk>();
  return sdk;
}
// None before the SDK's launch made one.
OrvoAdManager* adManager() { return OrvoUtils::adManager.get(); }
}  // namespace

// The reference dies with the object it names: once install() has replaced that object and the
// returned pointer is dropped, it dangles. Call get() again instead of keeping it across an
// install.
ScreensSdk& ScreensSdk::get() { return *current(); }

std::unique_ptr<ScreensSdk> ScreensSdk::install(std::unique_ptr<ScreensSdk> sdk) {
  // The old object is moved out before the slot is filled; assigning first would destroy it and
  // leave nothing to return. The caller owns the result and can pass it back to install() to
  // restore it.
  std::unique_ptr<ScreensSdk> old = std::move(current());
  current() = sdk ? std::move(sdk) : std::make_unique<ScreensSdk>();
  return old;
}

void ScreensSdk::showBannerAd(int location) {
  if (OrvoAdManager* ads = adManager()) ads->showBannerAd(location);
}
void ScreensSdk::hideBannerAd() {
  if (OrvoAdManager* ads = adManager()) ads->hideBannerAd();
}
void ScreensSdk::showIntersititialAd(int location) {
  if (OrvoAdManager* ads = adManager()) ads->showIntersititialAd(location);
}
void ScreensSdk::showCustomAd(int location) {
  OrvoAdComponent::OrvoAdParame param;
  param.location = location;
  if (OrvoAdManager* ads = adManager()) ads->showCustomAd(param);
}
void ScreensSdk::hideCustomAd(int location) {
  if (OrvoAdManager* ads = adManager()) ads->hideCustomAd(location);
}
void ScreensSdk::hideNativeIcon() {
  if (OrvoAdManager* ads = adManager()) ads->hideNativeIcon();
}

void ScreensSdk::showReardVideoAd(std::function<void()> onSuccess,
                                  std::function<void(const std::string&)> onFail) {
  OrvoAdManager* ads = adManager();
  // Checked before the callbacks are wrapped, since both are moved away further down. On this path
  // onFail is not called.
  if (!ads) {
    // No SDK in this run: as with ads switched off, the reward comes at once.
    if (onSuccess) onSuccess();
    return;
  }
  // Both callbacks move into one shared object, so the manager can hold them after this call has
  // returned. Whatever they capture must still be valid when the video ends.
  ads->showReardVideoAd(
      std::make_shared<OrvoAdComponent::RewardVideoCallBack>(std::move(onSuccess), std::move(onFail)));
}

void ScreensSdk::GameStart(int level, const std::string& gameName) {
  OrvoAdComponent::OrvoGameAnalytics::GameStart(level, gameName);
}
void ScreensSdk::GameWin(int level, bool showAd, const std::string& gameName) {
  OrvoAdComponent::OrvoGameAnalytics::GameWin(level, showAd, gameName);
}
void ScreensSdk::GameFail(int level, bool showAd, const std::string& gameName) {
  OrvoAdComponent::OrvoGameAnalytics::GameFail(level, showAd, gameName);
}

void ScreensSdk::registerServerInitEvent(std::function<void()> action) {
  OrvoUtils::registerServerInitEvent(std::move(action));
}

bool ScreensSdk::getConfigBooleanValue(std::string_view key, bool defaultValue) {
  // A failed read must not stop a screen: the error is logged with the key and the caller's
  // default is returned, so a key asked for with true gives true. Exceptions not derived from
  // std::exception still pass through.
  try {
    return OrvoUtils::getConfigBooleanValue(key, defaultValue);
  } catch (const std::exception& e) {
    Debugger::LogWarning(std::string(key) + ": " + e.what() + "; using " + (defaultValue ? "true" : "false"));
    return defaultValue;
  }
}
std::string ScreensSdk::native_channel() { return OrvoAdComponent::PlatUtils::native_channel; }
int ScreensSdk::getFeedGameScene() { return OrvoUtils::getFeedGameScene(); }
void ScreensSdk::reportScene() { OrvoUtils::reportScene(); }
void ScreensSdk::reportRevisit(int scene, int timeMS) { OrvoUtils::reportRevisit(scene, timeMS); }
void ScreensSdk::HideGameClubWidget() { OrvoUtils::HideGameClubWidget(); }
float ScreensSdk::bottomBannerHeight() { return OrvoUtils::nativeBannerScreenHeight(); }
void ScreensSdk::showPrivacyWidget(rr::Transform* parent, float right, float bottom) {
  // The margins go in the order left, top, right, bottom. This link hangs from the right and
  // bottom edges, so -1 fills the other two; the widgets below do the reverse and add a scale.
  OrvoAdComponent::OrvoAdParame param(parent, -1, -1, right, bottom);
  OrvoUtils::showPrivacyWidget(&param);
}
void ScreensSdk::showSidebarWidget(rr::Transform* parent, float left, float top, float scale) {
  OrvoAdComponent::OrvoAdParame param(parent, left, top, -1, -1, scale);
  OrvoUtils::showSidebarWidget(param, [] {});
}
void ScreensSdk::ShowShortcutWidget(rr::Transform* parent, float left, float top, float scale) {
  OrvoAdComponent::OrvoAdParame param(parent, left, top, -1, -1, scale);
  OrvoUtils::ShowShortcutWidget(param, [](bool) {});
}

void ScreensSdk::showMoreGamesWidget(rr::Transform* parent, float left, float top, float scale) {
  OrvoAdComponent::OrvoAdParame param(parent, left, top, -1, -1, scale);
  OrvoUtils::showMoreGamesWidget(&param);
}
void ScreensSdk::showNativeIconAd(rr::Transform* parent, float left, float top, float scale) {
  OrvoAdComponent::OrvoAdParame param(parent, left, top, -1, -1, scale);
  if (OrvoAdManager* ads = adManager()) ads->showNativeIconAd(param);
}
void ScreensSdk::ShowGameClubWidget(rr::Transform* parent, float left, float top, float scale) {
  OrvoAdComponent::OrvoAdParame param(parent, left, top, -1, -1, scale);
  OrvoUtils::ShowGameClubWidget(&param);
}
void ScreensSdk::ShowRecommendPage() { OrvoUtils::ShowRecommendPage(); }
rr::Transform* ScreensSdk::sdkViewCanvas() {
  // The instance is tested before the canvas is asked for, and the canvas itself may still be
  // null, so callers must be ready for a null parent.
  if (!OrvoUtils::instance) return nullptr;
  rr::GameObject* canvas = OrvoUtils::GetAdCanvas();
  return canvas ? canvas->transform() : nullptr;
}
