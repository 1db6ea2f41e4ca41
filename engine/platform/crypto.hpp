// Cryptographic primitives over OpenSSL: AES-256-CBC with PKCS#7, SHA-1, MD5, Base64, random bytes, UUIDs.
// Byte strings are carried in std::string.
#pragma once
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace rr::crypto {

// A cipher or decoding failure; the message names the operation and the reason.
class CryptoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

constexpr std::size_t kAesKeySize = 32;
constexpr std::size_t kAesBlockSize = 16;

// Throws CryptoError for a key that is not 32 bytes or an IV that is not 16 bytes. Encryption always
// adds 1 to 16 bytes of padding; decryption fails on a length that is not a multiple of 16 or on bad padding.
std::string aes256CbcEncrypt(std::string_view plain, std::string_view key, std::string_view iv);
std::string aes256CbcDecrypt(std::string_view cipher, std::string_view key, std::string_view iv);

std::string sha1(std::string_view data);    // 20 bytes
std::string md5(std::string_view data);     // 16 bytes
std::string toHex(std::string_view bytes);  // lower case

// Standard alphabet with '=' padding.
std::string base64Encode(std::string_view bytes);
// Ignores whitespace; throws CryptoError on characters outside the alphabet or a bad length or padding.
std::string base64Decode(std::string_view text);

// From the operating system's cryptographic generator; throws CryptoError if it fails.
std::string randomBytes(std::size_t count);
// A random (version 4) UUID: "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx" in lower case, or its 32-digit form.
std::string uuid();
std::string uuidCompact();

// Overwrites secret bytes in a way the compiler may not drop.
void wipe(std::string& secret);

}  // namespace rr::crypto
