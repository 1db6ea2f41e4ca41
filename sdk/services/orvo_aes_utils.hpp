// The payload cipher: AES-256-CBC with PKCS#7 under a key derived from the configured password and salt.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace OrvoAdComponent {

// Empty input or password ("明文不得为空", "密文不得为空", "密钥不得为空"), a Base64 text that does not
// decode, a cipher text of the wrong length or padding, or a malformed IV or salt setting.
class OrvoAESError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The password, IV and salt come from OrvoSettings; both ends of an exchange must use the same ones.
// The same input always gives the same output (the IV is fixed). Key material is cleared after every
// call, also when it fails.
class OrvoAESUtils {
 public:
  using Bytes = std::vector<std::uint8_t>;

  // UTF-8 text in, standard Base64 of the cipher text out.
  static std::string AESEncrypt(std::string_view EncryptString);
  // Encrypts with the configured password.
  static Bytes AESEncrypt(const Bytes& EncryptByte);
  // Base64 cipher text in, the plain bytes as text out.
  static std::string AESDecrypt(std::string_view DecryptString);
  static Bytes AESDecrypt(const Bytes& DecryptByte, std::string_view DecryptKey);

  // The 32-byte key for a password and salt: PBKDF1 with SHA-1 over 100 rounds, extended past one digest
  // by the first 12 bytes of SHA-1("1" + the 99th round). The caller wipes the result.
  static std::string deriveKey(std::string_view password, std::string_view salt);
};

}  // namespace OrvoAdComponent
