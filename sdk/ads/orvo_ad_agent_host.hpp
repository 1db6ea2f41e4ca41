// The mini-game host ad agents: they forward to the host bridge operations of OrvoUtils. Nothing creates
// them in this build (no mini-game flag is ever set).
#pragma once
#include "sdk/ads/ad_agent.hpp"

namespace OrvoAdComponent {

class OrvoAdAgentHost : public AdAgent {
 public:
  void init() override {}
  void showBannerAd(const OrvoAdParame& orvoAdParame) override;
  void hideBannerAd() override;
  void showCurBannerAd() override;
  void hideCurBannerAd() override;
  void showIntersititialAd(const OrvoAdParame& orvoAdParame) override;
  // The callback stays with the manager; the result returns through rewardVideoAdCallBack.
  void showReardVideo(const std::shared_ptr<RewardVideoCallBack>& rewardVideoCallBack) override;
  rr::GameObject* showNativeIcon(const OrvoAdParame&) override { return nullptr; }
  void hideNativeIcon() override {}
  void showIntersititialVideoAd() override {}
  void initAdConfig() override {}
  void showCustomAd(const OrvoAdParame& orvoAdParame) override;
  void hideCustomAd(int location) override;

 protected:
  // Only some hosts have native template ads.
  explicit OrvoAdAgentHost(bool forwardsCustomAds) : forwardsCustomAds_(forwardsCustomAds) {}

 private:
  bool forwardsCustomAds_;
};

class OrvoAdAgentWechat : public OrvoAdAgentHost {
 public:
  OrvoAdAgentWechat() : OrvoAdAgentHost(true) {}
};
class OrvoAdAgentDouyin : public OrvoAdAgentHost {
 public:
  OrvoAdAgentDouyin() : OrvoAdAgentHost(false) {}
};
class OrvoAdAgentOppoKyx : public OrvoAdAgentHost {
 public:
  OrvoAdAgentOppoKyx() : OrvoAdAgentHost(true) {}
};
class OrvoAdAgentVivoKyx : public OrvoAdAgentHost {
 public:
  OrvoAdAgentVivoKyx() : OrvoAdAgentHost(true) {}
};
class OrvoAdAgentKwaiKyx : public OrvoAdAgentHost {
 public:
  OrvoAdAgentKwaiKyx() : OrvoAdAgentHost(false) {}
};
class OrvoAdAgentHuaweiKyx : public OrvoAdAgentHost {
 public:
  OrvoAdAgentHuaweiKyx() : OrvoAdAgentHost(false) {}
};
class OrvoAdAgentHonorKyx : public OrvoAdAgentHost {
 public:
  OrvoAdAgentHonorKyx() : OrvoAdAgentHost(false) {}
};
class OrvoAdAgentTiktokKyx : public OrvoAdAgentHost {
 public:
  OrvoAdAgentTiktokKyx() : OrvoAdAgentHost(false) {}
};

}  // namespace OrvoAdComponent
