// Decoding refuses what is not a PNG or JPEG and PNG chunks that claim more bytes than the file has,
// before the decoder allocates for them.
#include <gtest/gtest.h>

#include <string>

#include "engine/image/image.hpp"

namespace rr {
namespace {

std::string smallPng() {
  Image image;
  image.width = 4;
  image.height = 2;
  image.rgba.assign(4 * 2 * 4, 200);
  return encodePng(image);
}

TEST(ImageDecode, APngRoundTrips) {
  std::string error;
  auto image = decodeImage(smallPng(), &error);
  ASSERT_TRUE(image) << error;
  EXPECT_EQ(image->width, 4);
  EXPECT_EQ(image->height, 2);
}

TEST(ImageDecode, RefusesOtherFormatsAndOversizedChunks) {
  std::string png = smallPng();
  // The first chunk after the signature is IHDR (13 bytes): claim a gigabyte instead.
  std::string hugeChunk = png;
  hugeChunk.replace(8, 4, std::string("\x40\x00\x00\x00", 4));
  std::string cutHeader = png.substr(0, 8 + 6);
  const struct {
    std::string bytes;
    std::string reason;
  } cases[] = {
      {"GIF89a\x01\x00\x01\x00", "not a PNG or JPEG image"},
      {"P6\n1 1\n255\n\x01\x02\x03", "not a PNG or JPEG image"},
      {hugeChunk, "claims 1073741824 bytes, more than the file holds"},
      {cutHeader, "chunk header is cut off"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(decodeImage(c.bytes, &error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace rr
