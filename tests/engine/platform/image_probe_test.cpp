// Image header probing: PNG and JPEG sizes, anything else unknown.
#include <gtest/gtest.h>

#include "engine/image/image.hpp"
#include "engine/platform/image_probe.hpp"

namespace rr {
namespace {

TEST(ImageProbe, ReadsPngAndJpegHeaders) {
  Image image;
  image.width = 7;
  image.height = 3;
  image.rgba.assign(7 * 3 * 4, 128);
  auto png = probeImageSize(encodePng(image));
  ASSERT_TRUE(png);
  EXPECT_EQ(png->width, 7);
  EXPECT_EQ(png->height, 3);

  // SOI, an APP0 segment, fill bytes, then a baseline start of frame: 480 rows of 640 columns.
  const std::string jpeg(
      "\xFF\xD8"
      "\xFF\xE0\x00\x06JFIF"
      "\xFF\xFF"
      "\xFF\xC0\x00\x11\x08\x01\xE0\x02\x80\x03",
      23);
  auto size = probeImageSize(jpeg);
  ASSERT_TRUE(size);
  EXPECT_EQ(size->width, 640);
  EXPECT_EQ(size->height, 480);
}

TEST(ImageProbe, UnknownOrTruncatedHeaders) {
  for (const std::string& bytes :
       {std::string(), std::string("GIF89a...."), std::string("\x89PNG\r\n\x1a\n", 8),
        std::string("\xFF\xD8\xFF\xE0\x00\x40", 6), std::string("\xFF\xD8\xFF\xE0\x00\x01", 6)})
    EXPECT_FALSE(probeImageSize(bytes)) << bytes.size();
}

}  // namespace
}  // namespace rr
