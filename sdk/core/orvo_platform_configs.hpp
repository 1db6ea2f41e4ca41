// Per-platform local configuration records: validate and hold the ad unit ids of the running platform.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/json/json_fwd.hpp"

namespace OrvoAdComponent {

class OrvoOtherConfig;

// The WeChat and quick-game host records. They copy the publisher fields into `other`, then require
// their keys in order; the first missing one is logged as an error and makes the record invalid.
class OrvoHostPlatformConfig {
 public:
  virtual ~OrvoHostPlatformConfig() = default;
  std::optional<std::string> appId;
  std::string version = "1.0.0";
  std::string reward_video_pos_id;
  std::shared_ptr<rr::Json> bannerAdConfigs;
  std::shared_ptr<rr::Json> intersitialAdConfigs;

  bool init_config(const rr::Json& data, OrvoOtherConfig& other);

 protected:
  OrvoHostPlatformConfig(bool readsAppId, bool readsBannerConfigs)
      : readsAppId_(readsAppId), readsBannerConfigs_(readsBannerConfigs) {}

 private:
  bool readsAppId_;
  bool readsBannerConfigs_;
};

class OrvoWechatConfig : public OrvoHostPlatformConfig {
 public:
  OrvoWechatConfig() : OrvoHostPlatformConfig(true, true) { appId = ""; }
};
class OrvoDouyinKyxConfig : public OrvoHostPlatformConfig {
 public:
  OrvoDouyinKyxConfig() : OrvoHostPlatformConfig(true, true) {}
};
class OrvoOppoKyxConfig : public OrvoHostPlatformConfig {
 public:
  OrvoOppoKyxConfig() : OrvoHostPlatformConfig(true, true) {}
};
class OrvoVivoKyxConfig : public OrvoHostPlatformConfig {
 public:
  OrvoVivoKyxConfig() : OrvoHostPlatformConfig(true, true) {}
};
class OrvoKwaiKyxConfig : public OrvoHostPlatformConfig {
 public:
  OrvoKwaiKyxConfig() : OrvoHostPlatformConfig(false, true) {}
};
class OrvoHuaweiKyxConfig : public OrvoHostPlatformConfig {
 public:
  OrvoHuaweiKyxConfig() : OrvoHostPlatformConfig(true, true) {}
};
class OrvoHonorKyxConfig : public OrvoHostPlatformConfig {
 public:
  OrvoHonorKyxConfig() : OrvoHostPlatformConfig(true, true) {}
};
class OrvoTiktokKyxConfig : public OrvoHostPlatformConfig {
 public:
  OrvoTiktokKyxConfig() : OrvoHostPlatformConfig(true, false) {}
};

// The Android record; a present "channel" also becomes PlatUtils::native_channel. Always valid.
class OrvoNativeAndroidConfig {
 public:
  std::string appId;
  std::string version = "1.0.0";
  std::string channel = "1.0.0";

  bool init_config(const rr::Json& data);
  // The same, after copying the publisher fields the configuration holds (as the host records do) into
  // `other`: an Android build has no local "other" record, and its start screen shows the registration
  // number and author from here.
  bool init_config(const rr::Json& data, OrvoOtherConfig& other);
};

// The editor's record reads nothing.
class OrvoDebugConfig {
 public:
  std::string appId;
  std::string version = "1.0.0";

  bool init_config(const rr::Json& data);
};

}  // namespace OrvoAdComponent
