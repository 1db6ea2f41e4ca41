// Reading the local and publisher records, and choosing the platform record.
#include "sdk/core/orvo_common_config.hpp"

#include "engine/assets/sprite.hpp"
#include "engine/json/json.hpp"
#include "engine/json/json_text.hpp"
#include "engine/log/format.hpp"
#include "engine/platform/crypto.hpp"
#include "sdk/core/orvo_json.hpp"
#include "sdk/core/orvo_text.hpp"
#include "sdk/core/orvo_utils_core.hpp"
#include "sdk/core/plat_utils.hpp"

namespace OrvoAdComponent {
namespace {

// Stores the member's text, or logs that it is not configured and leaves the field.
void readText(const rr::Json& record, const char* key, std::string& into, std::string_view logPrefix) {
  if (const rr::Json* value = presentMember(record, key))
    into = rr::jsonValueText(*value);
  else
    OrvoUtilsCore::showLog(rr::format("{}{}: 未配置", logPrefix, key));
}

// Unlike an absent member, a present one whose bytes are no picture overwrites the field with
// null. Text that is not Base64 throws out of here and leaves the field as it was.
void readImage(const rr::Json& record, const char* key, std::shared_ptr<rr::Sprite>& into,
               std::string_view logPrefix) {
  if (const rr::Json* value = presentMember(record, key))
    into = OrvoOtherConfig::Base64ToSprite(rr::jsonValueText(*value));
  else
    OrvoUtilsCore::showLog(rr::format("{}{}: 未配置", logPrefix, key));
}

// Creates the platform's record and returns whether it accepts the configuration.
template <class Record>
bool hostRecord(std::unique_ptr<Record>& slot, const rr::Json& data, OrvoOtherConfig& other) {
  // The record goes into its slot before it is checked, so a rejected one stays there, partly
  // filled. Only the returned bool tells whether it is usable; a slot that is not null proves
  // nothing.
  slot = std::make_unique<Record>();
  return slot->init_config(data, other);
}

static_assert(std::size(OrvoOtherConfig::textKeys) == std::tuple_size_v<decltype(OrvoOtherConfig().texts())>);
static_assert(std::size(OrvoOtherConfig::companyKeys) ==
              std::tuple_size_v<decltype(OrvoOtherConfig().companyTexts())>);

}  // namespace

void OrvoOtherConfig::readTexts(const rr::Json& record, std::string_view logPrefix, bool withImages) {
  for (std::size_t i = 0; i < texts().size(); ++i) readText(record, textKeys[i], *texts()[i], logPrefix);
  if (withImages) {
    readImage(record, "logo_base64", logo_spr, logPrefix);
    readImage(record, "gameInfo_base64", gameInfo_spr, logPrefix);
  }
  const rr::Json* company = presentMember(record, companyKey);
  if (!company) {
    OrvoUtilsCore::showLog(rr::format("{}{}: 未配置", logPrefix, companyKey));
    return;
  }
  for (std::size_t i = 0; i < companyTexts().size(); ++i)
    readText(*company, companyKeys[i], *companyTexts()[i], logPrefix);
}

void OrvoOtherConfig::init_local_config(const rr::Json* other) {
  if (other) readTexts(*other, "本地other配置 ", false);
}

void OrvoOtherConfig::init_pelo_cofig(const rr::Json* peloConfig) {
  if (peloConfig) readTexts(*peloConfig, "快游戏平台配置 ", true);
}

std::shared_ptr<rr::Texture> OrvoOtherConfig::Base64ToTexture(std::string_view text) {
  // "data:image/png;base64,iVBO..." becomes "iVBO...". The Base64 alphabet has no comma, so plain
  // Base64 text passes through whole.
  if (std::size_t comma = text.find(','); comma != std::string_view::npos) text.remove_prefix(comma + 1);
  std::string bytes;
  // The crypto error is turned into the SDK's own type, so callers need to handle only
  // OrvoFormatError for bad image text.
  try {
    bytes = rr::crypto::base64Decode(text);
  } catch (const rr::crypto::CryptoError& e) {
    throw OrvoFormatError(rr::format("image text is not Base64: {}", e.what()));
  }
  std::string error;
  std::shared_ptr<rr::Texture> texture = rr::Texture::decode(bytes, "Base64 image", &error);
  if (!texture)
    OrvoUtilsCore::showLog(rr::format("Base64 image is not a PNG or JPEG picture: {}", error),
                           OrvoLogType::Error);
  return texture;
}

std::shared_ptr<rr::Sprite> OrvoOtherConfig::Base64ToSprite(std::string_view text) {
  std::shared_ptr<rr::Texture> texture = Base64ToTexture(text);
  // The null is passed on without a second message, as Base64ToTexture has logged the reason.
  if (!texture) return nullptr;
  // A picture of 64 by 32 gives the rectangle {0, 0, 64, 32}; the pivot {0.5, 0.5} is a fraction
  // of it, not a position in pixels.
  rr::Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  return rr::Sprite::create(texture, whole, {0.5f, 0.5f});
}

bool OrvoCommonConfig::init_local_config(const rr::Json* data) {
  if (!data) {
    OrvoUtilsCore::showLog("本地配置为空，验证失败！", OrvoLogType::Error);
    return false;
  }
  if (PlatUtils::isWechat()) return hostRecord(wechatConfig, *data, otherConfig);
  if (PlatUtils::isDouyinKyx()) return hostRecord(douyinKyxConfig, *data, otherConfig);
  if (PlatUtils::isOppoKyx()) return hostRecord(oppoKyxConfig, *data, otherConfig);
  if (PlatUtils::isVivoKyx()) return hostRecord(vivoKyxConfig, *data, otherConfig);
  if (PlatUtils::isKwaiKyx()) return hostRecord(kwaiKyxConfig, *data, otherConfig);
  if (PlatUtils::isHuaweiKyx()) return hostRecord(huaweiKyxConfig, *data, otherConfig);
  if (PlatUtils::isHonorKyx()) return hostRecord(honorKyxConfig, *data, otherConfig);
  if (PlatUtils::isTiktokKyx()) return hostRecord(tiktokKyxConfig, *data, otherConfig);
  if (PlatUtils::isAndroid()) {
    androidConfig = std::make_unique<OrvoNativeAndroidConfig>();
    return androidConfig->init_config(*data, otherConfig);
  }
  debugConfig = std::make_unique<OrvoDebugConfig>();
  return debugConfig->init_config(*data);
}

}  // namespace OrvoAdComponent
