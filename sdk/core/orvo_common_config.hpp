// The SDK's local configuration records: game and company texts, the publisher record, the platform record.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/json/json_fwd.hpp"
#include "sdk/core/orvo_platform_configs.hpp"

namespace rr {
class Sprite;
class Texture;
}  // namespace rr

namespace OrvoAdComponent {

class OrvoOtherConfig {
 public:
  std::string pelo_app_id;  // the publisher's application id, sent as "app_id" with every report
  std::string game_name;
  std::string game_code;  // software registration number shown by the game's start screen
  std::string game_author;
  std::string company_subject;
  std::string company_contact;
  std::string company_address;
  std::shared_ptr<rr::Sprite> logo_spr;      // publisher record only
  std::shared_ptr<rr::Sprite> gameInfo_spr;  // publisher record only

  // The keys of the record's texts, in the order of the members above, and the key of its company
  // object ("subject", "contact", "address").
  static constexpr const char* textKeys[] = {"pelo_app_id", "game_name", "game_code", "game_author"};
  static constexpr const char* companyKey = "company";
  static constexpr const char* companyKeys[] = {"subject", "contact", "address"};
  // The members `textKeys` and `companyKeys` name, in their order.
  std::array<std::string*, 4> texts() { return {&pelo_app_id, &game_name, &game_code, &game_author}; }
  std::array<std::string*, 3> companyTexts() {
    return {&company_subject, &company_contact, &company_address};
  }

  // From the "other" member of the local configuration file; null does nothing. An absent member is
  // logged and leaves its field as it was.
  void init_local_config(const rr::Json* other);
  // From the publisher record of a quick-game host, images included. Throws OrvoFormatError for an image
  // text that is not Base64.
  void init_pelo_cofig(const rr::Json* peloConfig);

  // Decodes Base64 image text (a data-URL header before the first comma is dropped) as PNG or JPEG.
  // Throws OrvoFormatError for text that is not Base64; null (logged) for bytes that are no image.
  static std::shared_ptr<rr::Texture> Base64ToTexture(std::string_view text);
  // The whole decoded picture as a sprite with its pivot at the centre.
  static std::shared_ptr<rr::Sprite> Base64ToSprite(std::string_view text);

 private:
  void readTexts(const rr::Json& record, std::string_view logPrefix, bool withImages);
};

class OrvoCommonConfig {
 public:
  std::shared_ptr<rr::Json> peloConfig;  // the publisher record of a quick-game host, once it arrived
  OrvoOtherConfig otherConfig;
  // Exactly one is made, for the running platform, by init_local_config.
  std::unique_ptr<OrvoDebugConfig> debugConfig;
  std::unique_ptr<OrvoNativeAndroidConfig> androidConfig;
  std::unique_ptr<OrvoWechatConfig> wechatConfig;
  std::unique_ptr<OrvoDouyinKyxConfig> douyinKyxConfig;
  std::unique_ptr<OrvoOppoKyxConfig> oppoKyxConfig;
  std::unique_ptr<OrvoVivoKyxConfig> vivoKyxConfig;
  std::unique_ptr<OrvoKwaiKyxConfig> kwaiKyxConfig;
  std::unique_ptr<OrvoHuaweiKyxConfig> huaweiKyxConfig;
  std::unique_ptr<OrvoHonorKyxConfig> honorKyxConfig;
  std::unique_ptr<OrvoTiktokKyxConfig> tiktokKyxConfig;

  // Validates the platform's local configuration; false (logged) for none.
  bool init_local_config(const rr::Json* data);
};

}  // namespace OrvoAdComponent
