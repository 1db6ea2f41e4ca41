// OrvoOtherConfig from the local "other" member and from the publisher record, Base64 images.
#include <gtest/gtest.h>

#include "engine/assets/sprite.hpp"
#include "engine/image/image.hpp"
#include "engine/platform/crypto.hpp"
#include "sdk/core/orvo_common_config.hpp"
#include "sdk/core/orvo_text.hpp"
#include "tests/sdk/support/sdk_fixture.hpp"

namespace OrvoAdComponent {
namespace {

// Fills an OrvoOtherConfig from JSON through its two entry points, init_local_config and
// init_pelo_cofig, and turns Base64 text into sprites. Both write into the fixture's record and
// log missing members under a prefix that tells the two sources apart. pngBase64 encodes a real
// PNG of a chosen size, so a decoded sprite can be checked by its dimensions.
class OtherConfigTest : public test::SdkTest {
 protected:
  static std::string pngBase64(int width, int height) {
    rr::Image image;
    image.width = width;
    image.height = height;
    // RGBA takes four bytes per pixel, so a 3 by 2 picture needs 24.
    image.rgba.assign(static_cast<std::size_t>(width * height * 4), 200);
    return rr::crypto::base64Encode(rr::encodePng(image));
  }
  OrvoOtherConfig other;
};

TEST_F(OtherConfigTest, LocalOtherWithoutCompanyLogsItOnce) {
  rr::Json data = rr::Json::parse(R"({"pelo_app_id":"p","game_name":"n","game_code":"c"})");
  // Set beforehand so that an overwrite by the missing company would show.
  other.company_subject = "kept";
  other.init_local_config(&data);
  EXPECT_EQ(other.pelo_app_id, "p");
  EXPECT_EQ(other.game_code, "c");
  EXPECT_EQ(other.game_author, "");
  EXPECT_EQ(other.company_subject, "kept");  // an absent member leaves the field
  EXPECT_EQ(logs.count("[OrvoCommon]:本地other配置 game_author: 未配置"), 1u);
  EXPECT_EQ(logs.count("[OrvoCommon]:本地other配置 company: 未配置"), 1u);
  // With the whole company object missing, its subject is not reported separately.
  EXPECT_FALSE(logs.contains("subject: 未配置"));
}

TEST_F(OtherConfigTest, CompanyMembersAreReadInOrder) {
  rr::Json data = rr::Json::parse(R"({"company":{"subject":"S","address":"A"}})");
  other.init_local_config(&data);
  EXPECT_EQ(other.company_subject, "S");
  EXPECT_EQ(other.company_address, "A");
  EXPECT_TRUE(logs.contains("[OrvoCommon]:本地other配置 contact: 未配置"));
  other.init_local_config(nullptr);  // nothing happens
}

TEST_F(OtherConfigTest, PublisherRecordReadsImagesAsSprites) {
  // The logo carries a data URL header and the other image is bare Base64; both forms must decode.
  rr::Json data = {{"game_name", "G"},
                   {"logo_base64", "data:image/png;base64," + pngBase64(3, 2)},
                   {"gameInfo_base64", pngBase64(4, 4)}};
  other.init_pelo_cofig(&data);
  ASSERT_TRUE(other.logo_spr);
  EXPECT_EQ(other.logo_spr->texture()->width(), 3);
  EXPECT_EQ(other.logo_spr->texture()->height(), 2);
  EXPECT_EQ(other.logo_spr->rect().width, 3);
  EXPECT_EQ(other.logo_spr->pivot(), rr::Vector2(0.5f, 0.5f));
  ASSERT_TRUE(other.gameInfo_spr);
  EXPECT_TRUE(logs.contains("[OrvoCommon]:快游戏平台配置 company: 未配置"));
}

TEST_F(OtherConfigTest, BadImageTexts) {
  // The part after the comma is not valid Base64, which throws, unlike valid Base64 of other bytes
  // below.
  EXPECT_THROW(OrvoOtherConfig::Base64ToSprite("header,@@not base64@@"), OrvoFormatError);
  // Base64 of bytes that are no picture: logged, no sprite.
  EXPECT_EQ(OrvoOtherConfig::Base64ToSprite(rr::crypto::base64Encode("plain text")), nullptr);
  EXPECT_TRUE(logs.contains("is not a PNG or JPEG picture"));
}

}  // namespace
}  // namespace OrvoAdComponent
