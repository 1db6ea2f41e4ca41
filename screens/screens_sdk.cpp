// The screens' SDK calls: the answers of the SDK with ads switched off.
#include "screens/screens_sdk.hpp"

namespace {
std::unique_ptr<ScreensSdk>& current() {
  static std::unique_ptr<ScreensSdk> sdk = std::make_unique<ScreensSdk>();
  return sdk;
}
}  // namespace

ScreensSdk& ScreensSdk::get() { return *current(); }

std::unique_ptr<ScreensSdk> ScreensSdk::install(std::unique_ptr<ScreensSdk> sdk) {
  std::unique_ptr<ScreensSdk> old = std::move(current());
  current() = sdk ? std::move(sdk) : std::make_unique<ScreensSdk>();
  return old;
}

void ScreensSdk::showBannerAd(int) {}
void ScreensSdk::hideBannerAd() {}
void ScreensSdk::showIntersititialAd(int) {}
void ScreensSdk::showCustomAd(int) {}
void ScreensSdk::hideCustomAd(int) {}
void ScreensSdk::hideNativeIcon() {}

void ScreensSdk::showReardVideoAd(std::function<void()> onSuccess, std::function<void(const std::string&)>) {
  if (onSuccess) onSuccess();
}

void ScreensSdk::GameStart(int, const std::string&) {}
void ScreensSdk::GameWin(int, bool, const std::string&) {}
void ScreensSdk::GameFail(int, bool, const std::string&) {}

void ScreensSdk::registerServerInitEvent(std::function<void()> action) {
  if (action) action();
}
bool ScreensSdk::getConfigBooleanValue(std::string_view, bool defaultValue) { return defaultValue; }
std::string ScreensSdk::native_channel() { return ""; }
int ScreensSdk::getFeedGameScene() { return 0; }
void ScreensSdk::reportScene() {}
void ScreensSdk::reportRevisit(int, int) {}
void ScreensSdk::HideGameClubWidget() {}
