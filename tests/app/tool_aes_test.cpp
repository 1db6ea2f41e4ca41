/*
 * Runs the AES tool against string streams and checks its exit code, output and error text. The
 * tool takes its password, IV and salt from the shared current settings, so the fixture fills them
 * before a test and resets them afterwards. One test makes a round trip with fixed text, and the
 * other walks a table of inputs that must fail with a given message and print nothing.
 */
#include "app/tool_aes.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "sdk/core/orvo_settings.hpp"

namespace rr::app {
namespace {

struct ToolRun {
  int code;
  std::string out;
  std::string err;
};

ToolRun run(AesDirection direction, const std::string& input) {
  std::ostringstream out, err;
  int code = runAesTool(direction, input, out, err);
  return {code, out.str(), err.str()};
}

using OrvoAdComponent::OrvoSettings;

class AesToolTest : public ::testing::Test {
 protected:
  // The publisher's documented values, as a deployment sets them.
  void SetUp() override {
    OrvoSettings& s = OrvoSettings::current();
    s.aesPassword = "kesdarop90715342";
    s.aesIvBase64 = "Tq2wNcZx8pLm5hVb3sDe6A==";
    s.aesSaltBase64 = "Wd9rKf3LoB6mXz1cQv7yHg==";
  }
  void TearDown() override { OrvoSettings::current() = OrvoSettings{}; }
};

TEST_F(AesToolTest, EncryptsAndDecryptsWithTheDeployedSettings) {
  ToolRun encrypted = run(AesDirection::Encrypt, "hello");
  EXPECT_EQ(encrypted.code, 0);
  // The five bytes of "hello" pad to one 16-byte block, hence 24 Base64 characters. The newline is
  // the tool's own, so the decrypt call below passes the text without it.
  EXPECT_EQ(encrypted.out, "PRusm7Yurj9eQedOx+F8Sw==\n");
  EXPECT_EQ(encrypted.err, "");
  ToolRun decrypted = run(AesDirection::Decrypt, "PRusm7Yurj9eQedOx+F8Sw==");
  EXPECT_EQ(decrypted.code, 0);
  EXPECT_EQ(decrypted.out, "hello\n");
}

TEST_F(AesToolTest, PrintsTheCiphersMessageAndFails) {
  // The 16-character ciphertext decodes to 12 bytes and fails the length check, while the
  // 24-character one is a whole block and gets as far as the padding.
  struct Case {
    AesDirection direction;
    const char* input;
    const char* message;
  } cases[] = {
      {AesDirection::Encrypt, "", "明文不得为空"},
      {AesDirection::Decrypt, "", "密文不得为空"},
      {AesDirection::Decrypt, "PRusm7Yurj9eQedO", "not a multiple of 16"},
      {AesDirection::Decrypt, "PRusm7Yurj9eQedOx+F8Tw==", "bad padding"},
      {AesDirection::Encrypt, "hello", "密钥不得为空"},  // nothing deployed
  };
  for (const Case& c : cases) {
    // Restores the settings on every pass, because gtest calls this once per test and a row may
    // clear them.
    SetUp();
    if (std::string(c.message) == "密钥不得为空") OrvoSettings::current() = OrvoSettings{};
    ToolRun result = run(c.direction, c.input);
    EXPECT_EQ(result.code, 1) << c.input;
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
  }
}

}  // namespace
}  // namespace rr::app
