/*
 * Checks an AES-256-CBC cipher against keys and cipher texts computed independently, then checks
 * its failures by their message. The cipher reads password, IV and salt from the global
 * OrvoSettings, which the fixture fills before each test and which single tests then change. The
 * text overloads turn plain text into Base64 and back, while the byte overloads work on raw cipher
 * bytes and take the password as an argument when decrypting. Empty input, damaged input and
 * unusable settings are all expected to end in an OrvoAESError.
 */
#include "sdk/services/orvo_aes_utils.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/crypto.hpp"
#include "sdk/core/orvo_settings.hpp"
#include "tests/support/throws_with.hpp"

namespace OrvoAdComponent {
namespace {

using rr::test::throwsWith;

// Computed outside this code base: the key with a shell loop over `openssl dgst -sha1 -binary` (and again
// with Python's hashlib), the cipher texts with `openssl enc -aes-256-cbc -K KEY -iv IV -base64 -A`.
constexpr const char* kDefaultKeyHex = "66f7bebfffbd060bcda57e324a37afffdbd6eff0af4475d957d40835b5f50178";
// A second password under the same salt, so a key that ignored the password would be noticed.
constexpr const char* kOtherPassword = "abcdefgh12345678";
constexpr const char* kOtherKeyHex = "e8acc2ed5fcf3a4f60849566b3108274e520d6468d01c0c176b17f3ee63d901f";

// A plain text and its cipher text under the values of usePublisherValues(). A change to the
// password, IV or salt there makes every entry of the table below invalid.
struct KnownAnswer {
  const char* plain;
  const char* base64;
};

// The lengths matter as UTF-8 bytes, not characters: "你好，世界" is 5 characters but 15 bytes, so it
// fits one block with a single byte of padding, while the 16 digits fill a block and need a second
// one.
constexpr KnownAnswer kKnownAnswers[] = {
    {"a", "O45fCrPAQ+yelhkl4XAmig=="},
    {"hello", "PRusm7Yurj9eQedOx+F8Sw=="},
    {"0123456789abcdef", "T6CdRt/V0szbeVLJElBL6anBXaw7Yz41ELEzRX6xmPI="},
    {"你好，世界", "WAFnjPJ+p2GMB/X4uNx37Q=="},
    {"{\"level_id\":12,\"status\":2}", "acM+YJp0uCi/GD52OoOv1xREqERPxZGO866qxfSauF4="},
    {"激励视频加载失败！Reward video failed to load",
     "gVhLFEUS2Z6AiPPL5uyhTMyrDbtpjbE6ul8JhvC6+vmjk0TR7wzst3TLMh+YKIfSppJ5hAvKwoC+tEH+Wm9Vsg=="},
};

// Copies the characters without a closing zero, so the size is the length of the text.
OrvoAESUtils::Bytes bytesOf(std::string_view text) { return {text.begin(), text.end()}; }

// The values the publisher documents for its cipher; a deployment sets them (nothing is built in).
void usePublisherValues() {
  OrvoSettings& s = OrvoSettings::current();
  // Starts from a default object, so a value changed earlier in the same test does not survive.
  // Tests rely on this when they call the function again halfway.
  s = OrvoSettings{};
  s.aesPassword = "kesdarop90715342";
  s.aesIvBase64 = "Tq2wNcZx8pLm5hVb3sDe6A==";
  s.aesSaltBase64 = "Wd9rKf3LoB6mXz1cQv7yHg==";
}

class OrvoAESUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override { usePublisherValues(); }
  // The settings outlive the test, so they are put back for whatever runs next in the same
  // program.
  void TearDown() override { OrvoSettings::current() = OrvoSettings{}; }
};

TEST_F(OrvoAESUtilsTest, DerivesTheKeyOfThePublishersValues) {
  const OrvoSettings& s = OrvoSettings::current();
  // deriveKey takes the decoded salt bytes, not the Base64 text of the setting. The 64 hex digits
  // expected are the 32 bytes of an AES-256 key.
  std::string salt = rr::crypto::base64Decode(s.aesSaltBase64);
  EXPECT_EQ(rr::crypto::toHex(OrvoAESUtils::deriveKey(s.aesPassword, salt)), kDefaultKeyHex);
  EXPECT_EQ(rr::crypto::toHex(OrvoAESUtils::deriveKey(kOtherPassword, salt)), kOtherKeyHex);
}

TEST_F(OrvoAESUtilsTest, MatchesKnownAnswersBothWays) {
  for (const KnownAnswer& k : kKnownAnswers) {
    SCOPED_TRACE(k.plain);
    EXPECT_EQ(OrvoAESUtils::AESEncrypt(std::string_view(k.plain)), k.base64);
    EXPECT_EQ(OrvoAESUtils::AESDecrypt(std::string_view(k.base64)), k.plain);
  }
}

TEST_F(OrvoAESUtilsTest, RoundTripsTextOfEveryPaddingLength) {
  std::string text;
  for (int length = 1; length <= 40; ++length) {
    // The text grows by one character a round, but by three bytes in every third, so it reaches 66
    // bytes after 40 rounds and meets each remainder of 16 on the way.
    text += length % 3 == 0 ? "关" : "x";  // three-byte characters mixed in
    std::string cipher = OrvoAESUtils::AESEncrypt(std::string_view(text));
    std::size_t bytes = rr::crypto::base64Decode(cipher).size();
    EXPECT_EQ(bytes % 16, 0u);
    // For example, 15 bytes give (0 + 1) * 16 = 16, while 16 bytes give (1 + 1) * 16 = 32.
    EXPECT_EQ(bytes, (text.size() / 16 + 1) * 16) << text;  // always 1 to 16 bytes of padding
    EXPECT_EQ(OrvoAESUtils::AESDecrypt(std::string_view(cipher)), text);
    EXPECT_EQ(OrvoAESUtils::AESEncrypt(std::string_view(text)), cipher);  // deterministic
  }
}

TEST_F(OrvoAESUtilsTest, SixteenBytesGiveThirtyTwoBytesOfCipherText) {
  std::string cipher = OrvoAESUtils::AESEncrypt(std::string_view("abcdefghijklmnop"));
  // 32 bytes make 11 groups of three, the last one padded, and each group becomes 4 Base64
  // characters.
  EXPECT_EQ(cipher.size(), 44u);
  EXPECT_EQ(OrvoAESUtils::AESEncrypt(bytesOf("abcdefghijklmnop")).size(), 32u);
}

TEST_F(OrvoAESUtilsTest, ByteFormsUseTheConfiguredOrTheGivenPassword) {
  OrvoAESUtils::Bytes cipher = OrvoAESUtils::AESEncrypt(bytesOf("hello"));
  // The byte form returns the raw cipher, so it is encoded here to compare it with the known
  // answer for "hello".
  EXPECT_EQ(rr::crypto::base64Encode(std::string(cipher.begin(), cipher.end())), "PRusm7Yurj9eQedOx+F8Sw==");
  EXPECT_EQ(OrvoAESUtils::AESDecrypt(cipher, "kesdarop90715342"), bytesOf("hello"));

  // Made with the other password while the settings still hold the publisher's, so the decryption
  // only works if the argument takes precedence.
  std::string other = rr::crypto::base64Decode("a7ua3i87RGmF3HE22d0gy1ajPP7S/KkGuZkWZolWMeE=");
  EXPECT_EQ(OrvoAESUtils::AESDecrypt(bytesOf(other), kOtherPassword), bytesOf("上报广告事件队列成功!"));
}

TEST_F(OrvoAESUtilsTest, SettingsChangeTheCipher) {
  OrvoSettings::current().aesPassword = kOtherPassword;
  EXPECT_EQ(OrvoAESUtils::AESEncrypt(std::string_view("上报广告事件队列成功!")),
            "a7ua3i87RGmF3HE22d0gy1ajPP7S/KkGuZkWZolWMeE=");
  // Brings the first password back, so the IV is the only difference from the known answer below.
  usePublisherValues();
  OrvoSettings::current().aesIvBase64 = rr::crypto::base64Encode(std::string(16, '\0'));
  EXPECT_NE(OrvoAESUtils::AESEncrypt(std::string_view("hello")), "PRusm7Yurj9eQedOx+F8Sw==");
}

TEST_F(OrvoAESUtilsTest, EmptyInputOrPasswordFailsWithItsText) {
  EXPECT_TRUE(
      throwsWith<OrvoAESError>([] { OrvoAESUtils::AESEncrypt(std::string_view("")); }, "明文不得为空"));
  EXPECT_TRUE(
      throwsWith<OrvoAESError>([] { OrvoAESUtils::AESEncrypt(OrvoAESUtils::Bytes{}); }, "明文不得为空"));
  EXPECT_TRUE(
      throwsWith<OrvoAESError>([] { OrvoAESUtils::AESDecrypt(std::string_view("")); }, "密文不得为空"));
  EXPECT_TRUE(throwsWith<OrvoAESError>([] { OrvoAESUtils::AESDecrypt(OrvoAESUtils::Bytes{}, "key"); },
                                       "密文不得为空"));
  EXPECT_TRUE(throwsWith<OrvoAESError>([] { OrvoAESUtils::AESDecrypt(bytesOf("0123456789abcdef"), ""); },
                                       "密钥不得为空"));
  // The input is tested before the password.
  EXPECT_TRUE(
      throwsWith<OrvoAESError>([] { OrvoAESUtils::AESDecrypt(OrvoAESUtils::Bytes{}, ""); }, "密文不得为空"));
  // Encryption takes no password argument, so an emptied setting must fail with the same text as
  // an empty argument.
  OrvoSettings::current().aesPassword.clear();
  EXPECT_TRUE(
      throwsWith<OrvoAESError>([] { OrvoAESUtils::AESEncrypt(std::string_view("x")); }, "密钥不得为空"));
}

TEST_F(OrvoAESUtilsTest, DamagedCipherTextFailsWithTheCiphersReason) {
  // The cases fail at successive stages: decoding the Base64, then the block length, then the
  // padding. The reason is the part of the message that tells which stage stopped it.
  struct Case {
    const char* base64;
    const char* reason;
  } cases[] = {
      {"AAAAAAAAAAAAAAAAAAAAAA", "not a multiple of 4"},               // Base64 length
      {"PRusm7Yurj9eQedOx+F8Sw!=", "invalid character"},               // Base64 alphabet
      {"PRusm7Yurj9eQedO", "not a multiple of 16"},                    // 12 bytes of cipher text
      {"PRusm7Yurj9eQedOx+F8Tw==", "bad padding"},                     // a cipher byte altered
      {"O45fCrPAQ+yelhkl4XAmig==PRusm7Yurj9eQedOx+F8Sw==", "Base64"},  // two texts glued
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.base64);
    EXPECT_TRUE(
        throwsWith<OrvoAESError>([&] { OrvoAESUtils::AESDecrypt(std::string_view(c.base64)); }, c.reason));
  }
  // The right length under the wrong password: the padding check catches it.
  OrvoAESUtils::Bytes cipher = OrvoAESUtils::AESEncrypt(bytesOf("hello"));
  // The password differs from the configured one in its last digit. Garbage can by chance end in
  // what reads as valid padding, so another password or text has to be tried before it is used
  // here.
  EXPECT_TRUE(
      throwsWith<OrvoAESError>([&] { OrvoAESUtils::AESDecrypt(cipher, "kesdarop90715343"); }, "padding"));
}

TEST_F(OrvoAESUtilsTest, ACipherWithoutDeployedValuesRefusesToRun) {
  struct Case {
    std::string OrvoSettings::*field;
    const char* message;
  } cases[] = {
      {&OrvoSettings::aesPassword, "密钥不得为空"},
      {&OrvoSettings::aesIvBase64, "IV is not configured (setting aes_iv)"},
      {&OrvoSettings::aesSaltBase64, "salt is not configured (setting aes_salt)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Restores the value emptied in the round before, so exactly one setting is missing each time.
    usePublisherValues();
    OrvoSettings::current().*c.field = "";
    EXPECT_TRUE(throwsWith<OrvoAESError>([] { OrvoAESUtils::AESEncrypt(std::string_view("x")); }, c.message));
    EXPECT_TRUE(throwsWith<OrvoAESError>(
        [] { OrvoAESUtils::AESDecrypt(std::string_view("PRusm7Yurj9eQedOx+F8Sw==")); }, c.message));
  }
}

TEST_F(OrvoAESUtilsTest, MalformedSettingsNameTheSetting) {
  // Valid Base64 that decodes to 3 bytes: it passes the decoding and is stopped by the length
  // check.
  OrvoSettings::current().aesIvBase64 = "AAAA";
  EXPECT_TRUE(throwsWith<OrvoAESError>([] { OrvoAESUtils::AESEncrypt(std::string_view("x")); },
                                       "IV setting must be 16 bytes, got 3"));
  // The IV is restored first, otherwise its own error could hide that of the salt.
  usePublisherValues();
  OrvoSettings::current().aesSaltBase64 = "not base64!";
  EXPECT_TRUE(throwsWith<OrvoAESError>([] { OrvoAESUtils::AESEncrypt(std::string_view("x")); },
                                       "salt setting is not valid"));
}

}  // namespace
}  // namespace OrvoAdComponent
