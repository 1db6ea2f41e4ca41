// Payload cipher over the engine's crypto primitives.
#include "sdk/services/orvo_aes_utils.hpp"

#include <utility>

#include "engine/log/format.hpp"
#include "engine/platform/crypto.hpp"
#include "sdk/core/orvo_settings.hpp"

namespace OrvoAdComponent {
namespace {

namespace crypto = rr::crypto;

// Counts the first hash, so the loop in deriveKey adds 99 more. Another value gives another key,
// and existing cipher texts no longer decrypt.
constexpr int kRounds = 100;
constexpr std::size_t kSha1Size = 20;

// Bytes that are cleared when they go out of scope, on every path out of a call.
struct Secret {
  std::string bytes;
  Secret() = default;
  explicit Secret(std::string value) : bytes(std::move(value)) {}
  // Without copies there is no second buffer that could miss the wipe; declaring these also rules
  // out implicit moves.
  Secret(const Secret&) = delete;
  Secret& operator=(const Secret&) = delete;
  ~Secret() { crypto::wipe(bytes); }
};

// Turns a missing, undecodable or wrongly sized setting into an OrvoAESError that names it. The
// salt is held to the same 16 bytes as the IV, which is 24 characters of padded Base64.
std::string settingBytes(const std::string& base64, const char* name, const char* key) {
  // Nothing is built in: a deployment that encrypts sets its publisher's values.
  if (base64.empty())
    throw OrvoAESError(rr::format("the cipher's {} is not configured (setting {})", name, key));
  std::string bytes;
  try {
    bytes = crypto::base64Decode(base64);
  } catch (const crypto::CryptoError& e) {
    throw OrvoAESError(rr::format("the cipher's {} setting is not valid Base64: {}", name, e.what()));
  }
  if (bytes.size() != crypto::kAesBlockSize)
    throw OrvoAESError(rr::format("the cipher's {} setting must be 16 bytes, got {}", name, bytes.size()));
  return bytes;
}

std::string runCipher(std::string_view input, std::string_view password, bool encrypt) {
  // The input is tested before the password.
  if (input.empty()) throw OrvoAESError(encrypt ? "明文不得为空" : "密文不得为空");
  if (password.empty()) throw OrvoAESError("密钥不得为空");
  const OrvoSettings& settings = OrvoSettings::current();
  std::string iv = settingBytes(settings.aesIvBase64, "IV", "aes_iv");
  // Salt and key are held in Secret so that they are wiped after the result is made and also when
  // the cipher throws.
  Secret salt(settingBytes(settings.aesSaltBase64, "salt", "aes_salt"));
  Secret key(OrvoAESUtils::deriveKey(password, salt.bytes));
  try {
    return encrypt ? crypto::aes256CbcEncrypt(input, key.bytes, iv)
                   : crypto::aes256CbcDecrypt(input, key.bytes, iv);
  } catch (const crypto::CryptoError& e) {
    throw OrvoAESError(e.what());
  }
}

// The view borrows the vector's memory, so the vector must outlive every use of it.
std::string_view asText(const OrvoAESUtils::Bytes& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

OrvoAESUtils::Bytes asBytes(const std::string& text) { return {text.begin(), text.end()}; }

}  // namespace

std::string OrvoAESUtils::deriveKey(std::string_view password, std::string_view salt) {
  Secret seed(std::string(password) + std::string(salt));
  Secret round(crypto::sha1(seed.bytes));  // T1
  Secret previous;
  for (int n = 2; n <= kRounds; ++n) {
    // Wiped before the assignment, which would otherwise drop the older digest without clearing
    // it. On the first pass it is still empty.
    crypto::wipe(previous.bytes);
    previous.bytes = std::exchange(round.bytes, {});
    round.bytes = crypto::sha1(previous.bytes);
  }
  // round holds T100 and previous T99: a second block of output, as the original key maker extends it.
  Secret extension("1" + previous.bytes);
  Secret extra(crypto::sha1(extension.bytes));
  std::string key;
  key.reserve(crypto::kAesKeySize);
  // All 20 bytes of the last round and the first 12 of the extra digest make up the 32.
  key.append(round.bytes).append(extra.bytes, 0, crypto::kAesKeySize - kSha1Size);
  return key;
}

// Padding always adds 1 to 16 bytes: a 5-byte text becomes 16 cipher bytes and 24 Base64
// characters, a 16-byte text 32 bytes and 44 characters.
std::string OrvoAESUtils::AESEncrypt(std::string_view EncryptString) {
  if (EncryptString.empty()) throw OrvoAESError("明文不得为空");
  return crypto::base64Encode(runCipher(EncryptString, OrvoSettings::current().aesPassword, true));
}

OrvoAESUtils::Bytes OrvoAESUtils::AESEncrypt(const Bytes& EncryptByte) {
  return asBytes(runCipher(asText(EncryptByte), OrvoSettings::current().aesPassword, true));
}

std::string OrvoAESUtils::AESDecrypt(std::string_view DecryptString) {
  // Tested before decoding, so that empty input is reported as a missing cipher text.
  if (DecryptString.empty()) throw OrvoAESError("密文不得为空");
  std::string cipher;
  try {
    cipher = crypto::base64Decode(DecryptString);
  } catch (const crypto::CryptoError& e) {
    throw OrvoAESError(e.what());
  }
  Bytes plain = AESDecrypt(asBytes(cipher), OrvoSettings::current().aesPassword);
  return std::string(asText(plain));
}

// DecryptKey is a password that still goes through deriveKey, not a finished 32-byte key. It
// replaces only the configured password; IV and salt still come from the settings, so they must
// match those used to encrypt.
OrvoAESUtils::Bytes OrvoAESUtils::AESDecrypt(const Bytes& DecryptByte, std::string_view DecryptKey) {
  return asBytes(runCipher(asText(DecryptByte), DecryptKey, false));
}

}  // namespace OrvoAdComponent
