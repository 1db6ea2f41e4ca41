// The Android ad agent: static calls on the SDK's Java entry class with exactly the arguments it expects.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/java_bridge.hpp"
#include "sdk/ads/ad_agent.hpp"
#include "sdk/ads/orvo_ad_config.hpp"

namespace OrvoAdComponent {

class OrvoAdAgentNativeAndroid : public AdAgent {
 public:
  // The handle to the Java class, made by init; none when the class was not found (calls are skipped).
  static inline std::shared_ptr<rr::JavaClass> androidJavaClass;
  // Switches by location from the server list; a location without an entry shows both kinds.
  std::map<int, OrvoAdConfig> adConfigs;
  // Timer tags, -1 when none runs.
  int refreshBannerTimer = -1;
  int refreshIconTimer = -1;

  void init() override;
  void showBannerAd(const OrvoAdParame& orvoAdParame) override;
  void hideBannerAd() override;
  void showCurBannerAd() override {}
  void hideCurBannerAd() override {}
  void showIntersititialAd(const OrvoAdParame& orvoAdParame) override;
  void showReardVideo(const std::shared_ptr<RewardVideoCallBack>& rewardVideoCallBack) override;
  rr::GameObject* showNativeIcon(const OrvoAdParame& orvoAdParame) override;
  void hideNativeIcon() override;
  void showIntersititialVideoAd() override;
  void initAdConfig() override;
  void showCustomAd(const OrvoAdParame&) override {}
  void hideCustomAd(int) override {}

 private:
  // Nothing when the call was made; otherwise why not (no class, or the call failed and was logged).
  static std::optional<std::string> callJava(std::string_view method, const rr::JavaArgs& args = {});
};

}  // namespace OrvoAdComponent
