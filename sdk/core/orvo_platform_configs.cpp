// Validation of the per-platform local configuration records.
#include "sdk/core/orvo_platform_configs.hpp"

#include "engine/json/json.hpp"
#include "engine/json/json_text.hpp"
#include "engine/log/format.hpp"
#include "engine/log/log.hpp"
#include "sdk/core/orvo_common_config.hpp"
#include "sdk/core/orvo_json.hpp"
#include "sdk/core/plat_utils.hpp"

namespace OrvoAdComponent {
namespace {

// Fills the platform records from parsed JSON and decides whether they are valid. A host record
// first copies the optional publisher texts into the shared OrvoOtherConfig, then reads its
// required keys and stops at the first one missing. The Android record treats its keys as
// optional, and the debug record accepts anything.
void copyText(const rr::Json& data, const char* key, std::string& into) {
  if (const rr::Json* value = presentMember(data, key)) into = rr::jsonValueText(*value);
}

// The first missing required key makes the record invalid; the keys after it stay unread.
bool missing(const char* key) {
  rr::log::error(rr::format("本地配置数据不包含‘{}’字段，联系运营获取并配置", key));
  return false;
}

// The publisher's texts a configuration holds, each copied only when present.
void copyPublisherFields(const rr::Json& data, OrvoOtherConfig& other) {
  for (std::size_t i = 0; i < other.texts().size(); ++i)
    copyText(data, OrvoOtherConfig::textKeys[i], *other.texts()[i]);
  if (const rr::Json* company = presentMember(data, OrvoOtherConfig::companyKey))
    for (std::size_t i = 0; i < other.companyTexts().size(); ++i)
      copyText(*company, OrvoOtherConfig::companyKeys[i], *other.companyTexts()[i]);
}

}  // namespace

bool OrvoHostPlatformConfig::init_config(const rr::Json& data, OrvoOtherConfig& other) {
  copyPublisherFields(data, other);
  if (readsAppId_) {
    const rr::Json* value = presentMember(data, "app_id");
    if (!value) return missing("app_id");
    appId = rr::jsonValueText(*value);
  }
  const rr::Json* reward = presentMember(data, "reward_video_pos_id");
  if (!reward) return missing("reward_video_pos_id");
  reward_video_pos_id = rr::jsonValueText(*reward);
  if (readsBannerConfigs_) {
    const rr::Json* banners = presentMember(data, "banner_configs");
    if (!banners) return missing("banner_configs");
    bannerAdConfigs = std::make_shared<rr::Json>(*banners);
  }
  const rr::Json* interstitials = presentMember(data, "interstitial_configs");
  if (!interstitials) return missing("interstitial_configs");
  intersitialAdConfigs = std::make_shared<rr::Json>(*interstitials);
  const rr::Json* versionValue = presentMember(data, "version");
  if (!versionValue) return missing("version");
  version = rr::jsonValueText(*versionValue);
  return true;
}

bool OrvoNativeAndroidConfig::init_config(const rr::Json& data, OrvoOtherConfig& other) {
  copyPublisherFields(data, other);
  return init_config(data);
}

bool OrvoNativeAndroidConfig::init_config(const rr::Json& data) {
  copyText(data, "app_id", appId);
  copyText(data, "version", version);
  if (const rr::Json* value = presentMember(data, "channel")) {
    channel = rr::jsonValueText(*value);
    // Sets a value shared outside this record. Without a "channel" member both it and the record's
    // own channel keep what they had.
    PlatUtils::native_channel = channel;
  }
  return true;
}

bool OrvoDebugConfig::init_config(const rr::Json&) { return true; }

}  // namespace OrvoAdComponent
