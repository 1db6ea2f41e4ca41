// Crypto: published known-answer vectors for AES-256-CBC, SHA-1, MD5 and Base64; failures; UUID forms.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "engine/platform/crypto.hpp"
#include "tests/support/throws_with.hpp"

namespace rr::crypto {
namespace {

// Turns each pair of hex digits into one byte, so "0a" gives the byte 10. An odd digit at the end
// is left out, and std::stoi throws if a pair does not start with a number.
std::string fromHex(std::string_view hex) {
  std::string out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    out.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  return out;
}

// NIST SP 800-38A, F.2.5 (CBC-AES256.Encrypt).
const std::string kNistKey = fromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
const std::string kNistIv = fromHex("000102030405060708090a0b0c0d0e0f");
// 64 bytes, exactly four AES blocks, so the published ciphertext can be compared without any
// padding in it.
const std::string kNistPlain = fromHex(
    "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e5130c81c46a35ce411e5fbc1191a0a52eff69f2445"
    "df4f9b17ad2b417be66c3710");
const std::string kNistCipher = fromHex(
    "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d39f23369a9d9bacfa530e26304231461b2eb05e2"
    "c39be9fcda6c19078c6a9d1b");

TEST(Aes256Cbc, MatchesTheNistVectorAndAddsAFullPaddingBlock) {
  std::string cipher = aes256CbcEncrypt(kNistPlain, kNistKey, kNistIv);
  ASSERT_EQ(cipher.size(), 80u) << "64 bytes of input take a whole block of PKCS#7 padding";
  // The published vector has no padding, so only the first four blocks are compared. The fifth is
  // covered by the decryption below, which has to remove it again.
  EXPECT_EQ(toHex(cipher.substr(0, 64)), toHex(kNistCipher));
  EXPECT_EQ(aes256CbcDecrypt(cipher, kNistKey, kNistIv), kNistPlain);
}

TEST(Aes256Cbc, OutputLengthRoundsUpAndRoundTrips) {
  // Lengths on both sides of a block edge: 15 gives 16, 16 gives 32, 17 gives 32 and 100 gives
  // 112. A full last block still gets a padding block, because the padding must never be missing.
  for (std::size_t n : {1u, 15u, 16u, 17u, 100u}) {
    std::string plain(n, 'p');
    std::string cipher = aes256CbcEncrypt(plain, kNistKey, kNistIv);
    EXPECT_EQ(cipher.size(), (n / 16 + 1) * 16) << n;
    EXPECT_EQ(aes256CbcDecrypt(cipher, kNistKey, kNistIv), plain);
  }
  // UTF-8 text has bytes above 127 and more bytes than characters, so it would expose a signed
  // char or a length counted in characters.
  std::string chinese = "中文的明文，带标点。";
  EXPECT_EQ(aes256CbcDecrypt(aes256CbcEncrypt(chinese, kNistKey, kNistIv), kNistKey, kNistIv), chinese);
}

TEST(Aes256Cbc, BadInputsFailWithAReason) {
  // 16 bytes of text give two blocks, and the second holds nothing but padding.
  std::string cipher = aes256CbcEncrypt("sixteen byte txt", kNistKey, kNistIv);
  std::string wrongKey = kNistKey;
  // One flipped bit is enough to garble the decrypted padding. Garbled bytes can form a valid
  // padding by chance, but the key, IV and text are fixed, so the result is the same in every run.
  wrongKey[0] ^= 1;
  std::string damaged = cipher;
  // Changing the last ciphertext byte garbles the whole last block once decrypted, which here is
  // the padding.
  damaged.back() ^= 0x5a;
  // The calls hold references to the local strings above, so they must run before this function
  // returns.
  struct Case {
    const char* name;
    std::function<void()> call;
    const char* reasonPart;
  };
  const std::vector<Case> cases = {
      {"short key", [] { aes256CbcEncrypt("x", "short", kNistIv); }, "key must be 32 bytes, got 5"},
      {"short iv", [] { aes256CbcDecrypt(std::string(16, 'c'), kNistKey, "iv"); }, "IV must be 16 bytes"},
      {"ragged length", [&] { aes256CbcDecrypt(cipher.substr(0, 20), kNistKey, kNistIv); },
       "not a multiple of 16"},
      {"wrong key", [&] { aes256CbcDecrypt(cipher, wrongKey, kNistIv); }, "bad padding"},
      {"damaged padding", [&] { aes256CbcDecrypt(damaged, kNistKey, kNistIv); }, "bad padding"},
  };
  for (const Case& c : cases) EXPECT_TRUE(test::throwsWith<CryptoError>(c.call, c.reasonPart)) << c.name;
}

TEST(Digests, PublishedVectors) {
  // The 56-byte input is an edge case: the marker byte and the 8-byte length no longer fit into
  // its 64-byte block, so the hash needs a second one.
  const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
      // input, SHA-1 (FIPS 180), MD5 (RFC 1321)
      {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d", "900150983cd24fb0d6963f7d28e17f72"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983e441c3bd26ebaae4aa1f95129e5e54670f1",
       "8215ef0796a20bcaaae116d3876c664a"},
      {"message digest", "c12252ceda8be8994d5fa0290a47231c1d16aae3", "f96b697d7cb7938d525a2f31aaf161d0"},
  };
  for (const auto& [input, sha, md] : cases) {
    // The digest functions return raw bytes, so they go through toHex to match the lower-case
    // text.
    EXPECT_EQ(toHex(sha1(input)), sha) << input;
    EXPECT_EQ(toHex(md5(input)), md) << input;
  }
}

TEST(Base64, Rfc4648VectorsBothWays) {
  // One byte left over gives "==", two give "=". The last input needs its length given because it
  // contains a zero byte; its bits split into 63, 63, 56 and 0, which are "//4A".
  const std::vector<std::pair<std::string, std::string>> cases = {{"", ""},
                                                                  {"f", "Zg=="},
                                                                  {"fo", "Zm8="},
                                                                  {"foo", "Zm9v"},
                                                                  {"foob", "Zm9vYg=="},
                                                                  {"fooba", "Zm9vYmE="},
                                                                  {"foobar", "Zm9vYmFy"},
                                                                  {std::string("\xff\xfe\x00", 3), "//4A"}};
  for (const auto& [plain, encoded] : cases) {
    EXPECT_EQ(base64Encode(plain), encoded);
    EXPECT_EQ(base64Decode(encoded), plain) << encoded;
  }
  EXPECT_EQ(base64Decode("Zm9v\nYmFy\r\n"), "foobar") << "line breaks are ignored";
}

TEST(Base64, MalformedTextIsRefused) {
  // In order: a length that is not a multiple of four, a character outside the alphabet, data
  // after padding, a lone digit with too few bits for a byte, padding in front, and the URL
  // alphabet.
  for (const char* bad : {"Zm9", "Zm9v!", "Zg=a", "Z===", "=Zm9", "Zm-_"})
    EXPECT_THROW(base64Decode(bad), CryptoError) << bad;
}

TEST(RandomAndUuid, FormsAndUniqueness) {
  EXPECT_EQ(randomBytes(0).size(), 0u);
  // Two equal draws of 256 random bits are too unlikely to make this test fail by chance.
  EXPECT_NE(randomBytes(32), randomBytes(32));
  const std::regex full("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  // The same layout without hyphens: 12 digits, the version 4, 3 digits, the variant digit and 15
  // more make 32.
  const std::regex compact("[0-9a-f]{12}4[0-9a-f]{3}[89ab][0-9a-f]{15}");
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    std::string u = uuid(), c = uuidCompact();
    EXPECT_TRUE(std::regex_match(u, full)) << u;
    EXPECT_TRUE(std::regex_match(c, compact)) << c;
    seen.insert(u);
    seen.insert(c);
  }
  // Both forms share one set. They can never equal each other, so 400 entries mean 200 different
  // values of each form.
  EXPECT_EQ(seen.size(), 400u);
}

TEST(Wipe, ClearsTheSecret) {
  std::string secret = "kesdarop90715342";
  wipe(secret);
  // The caller's own string is changed, not a copy.
  EXPECT_TRUE(secret.empty());
}

}  // namespace
}  // namespace rr::crypto
