// OpenSSL-backed cryptographic primitives.
#include "engine/platform/crypto.hpp"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "engine/log/format.hpp"

namespace rr::crypto {
namespace {

// Takes the oldest queued error, then empties the rest of the queue so that leftovers cannot be
// reported as the reason for a later failure.
std::string openSslReason() {
  unsigned long code = ERR_get_error();
  ERR_clear_error();
  if (code == 0) return "unknown OpenSSL error";
  char text[256];
  ERR_error_string_n(code, text, sizeof text);
  return text;
}

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// One pass of AES-256-CBC; `encrypt` picks the direction. The context frees (and clears) the key schedule.
std::string aesCbc(std::string_view input, std::string_view key, std::string_view iv, bool encrypt) {
  const char* op = encrypt ? "AES encryption" : "AES decryption";
  if (key.size() != kAesKeySize)
    throw CryptoError(format("{}: the key must be 32 bytes, got {}", op, key.size()));
  if (iv.size() != kAesBlockSize)
    throw CryptoError(format("{}: the IV must be 16 bytes, got {}", op, iv.size()));
  if (!encrypt && input.size() % kAesBlockSize != 0)
    throw CryptoError(format("{}: the cipher text length {} is not a multiple of 16", op, input.size()));
  CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!ctx) throw CryptoError(format("{}: {}", op, openSslReason()));
  const auto* k = reinterpret_cast<const unsigned char*>(key.data());
  const auto* v = reinterpret_cast<const unsigned char*>(iv.data());
  if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, k, v, encrypt ? 1 : 0) != 1)
    throw CryptoError(format("{}: {}", op, openSslReason()));
  std::string out(input.size() + kAesBlockSize, '\0');
  auto* o = reinterpret_cast<unsigned char*>(out.data());
  int written = 0, last = 0;
  if (EVP_CipherUpdate(ctx.get(), o, &written, reinterpret_cast<const unsigned char*>(input.data()),
                       static_cast<int>(input.size())) != 1 ||
      EVP_CipherFinal_ex(ctx.get(), o + written, &last) != 1) {
    wipe(out);
    throw CryptoError(
        format("{}: {}", op, encrypt ? openSslReason() : "bad padding (wrong key or damaged data)"));
  }
  ERR_clear_error();
  out.resize(static_cast<std::size_t>(written) + static_cast<std::size_t>(last));
  return out;
}

// The algorithm sets `size`, and the result is built with that length because a raw digest may
// contain zero bytes. `name` only labels the error.
std::string digest(std::string_view data, const EVP_MD* md, const char* name) {
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_Digest(data.data(), data.size(), out, &size, md, nullptr) != 1)
    throw CryptoError(format("{}: {}", name, openSslReason()));
  return std::string(reinterpret_cast<char*>(out), size);
}

// '=' is left out on purpose: base64Decode strips up to two from the end first, so one anywhere
// else is rejected.
bool isBase64Char(unsigned char c) { return std::isalnum(c) || c == '+' || c == '/'; }

}  // namespace

std::string aes256CbcEncrypt(std::string_view plain, std::string_view key, std::string_view iv) {
  return aesCbc(plain, key, iv, true);
}

std::string aes256CbcDecrypt(std::string_view cipher, std::string_view key, std::string_view iv) {
  return aesCbc(cipher, key, iv, false);
}

std::string sha1(std::string_view data) { return digest(data, EVP_sha1(), "SHA-1"); }
std::string md5(std::string_view data) { return digest(data, EVP_md5(), "MD5"); }

std::string toHex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  // The unsigned type matters: a negative char would shift to a negative index. 0xAF gives 10 and
  // 15, hence "af".
  for (unsigned char b : bytes) {
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 15]);
  }
  return out;
}

std::string base64Encode(std::string_view bytes) {
  // Four characters for each started group of three bytes: 4 bytes give (4 + 2) / 3 = 2 groups, so
  // 8 characters. EVP_EncodeBlock also writes a closing zero, which lands on the string's own
  // terminator.
  std::string out(4 * ((bytes.size() + 2) / 3), '\0');
  int n =
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                      reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  out.resize(static_cast<std::size_t>(n));
  return out;
}

std::string base64Decode(std::string_view text) {
  std::string clean;
  clean.reserve(text.size());
  // Whitespace goes first, so the length check and the position in the error message below refer
  // to the stripped text.
  for (unsigned char c : text)
    if (!std::isspace(c)) clean.push_back(static_cast<char>(c));
  if (clean.size() % 4 != 0)
    throw CryptoError(format("Base64: the length {} (without spaces) is not a multiple of 4", clean.size()));
  // At most two '=' count as padding; a third stays in the checked range and is refused. "TWE="
  // has one, so its 3 decoded bytes are cut to the 2 of "Ma".
  std::size_t padding = 0;
  while (padding < 2 && padding < clean.size() && clean[clean.size() - 1 - padding] == '=') ++padding;
  for (std::size_t i = 0; i < clean.size() - padding; ++i)
    if (!isBase64Char(static_cast<unsigned char>(clean[i])))
      throw CryptoError(format("Base64: invalid character '{}' at position {}", clean[i], i));
  std::string out(clean.size() / 4 * 3, '\0');
  int n =
      EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                      reinterpret_cast<const unsigned char*>(clean.data()), static_cast<int>(clean.size()));
  if (n < 0) throw CryptoError("Base64: " + openSslReason());
  // EVP_DecodeBlock counts the padding as zero bytes.
  out.resize(static_cast<std::size_t>(n) - padding);
  return out;
}

std::string randomBytes(std::size_t count) {
  std::string out(count, '\0');
  if (count > 0 && RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(count)) != 1)
    throw CryptoError("random bytes: " + openSslReason());
  return out;
}

std::string uuidCompact() {
  std::string bytes = randomBytes(16);
  // Byte 6 becomes hex digits 12 and 13, so digit 12 is always '4'. In byte 8 the top two bits
  // become 10, which makes digit 16 one of 8, 9, a or b.
  bytes[6] = static_cast<char>((bytes[6] & 0x0f) | 0x40);  // version 4
  bytes[8] = static_cast<char>((bytes[8] & 0x3f) | 0x80);  // RFC 4122 variant
  return toHex(bytes);
}

std::string uuid() {
  std::string hex = uuidCompact();
  // Groups of 8, 4, 4, 4 and 12 digits; the version digit opens the third group and the variant
  // digit the fourth.
  return hex.substr(0, 8) + '-' + hex.substr(8, 4) + '-' + hex.substr(12, 4) + '-' + hex.substr(16, 4) + '-' +
         hex.substr(20);
}

void wipe(std::string& secret) {
  // Must come before clear(), which sets the size to zero and would leave nothing to overwrite.
  if (!secret.empty()) OPENSSL_cleanse(secret.data(), secret.size());
  secret.clear();
}

}  // namespace rr::crypto
