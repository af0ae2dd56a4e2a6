// The PNG read back with zlib's inflate: runs on every target the converter is built for, so
// each build's zlib is tried. Qt's decoder reads it as well (png_qimage_test.cpp).
#include "preview/png_encoder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

#include "preview/png_test_images.h"

namespace kelvaro {
namespace {

// The bytes 00 00 01 01 give 257. The cast to an unsigned byte matters where char is signed, as a
// byte of 0x80 or more would otherwise fill the upper bits with ones. at() throws on a PNG that
// ends too early instead of reading past its end.
std::uint32_t BigEndian(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<std::uint8_t>(bytes.at(at + i));
  return value;
}

// The pixels of an 8-bit RGBA PNG, each chunk's CRC checked.
RgbaImage Decode(const std::string& png) {
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n"));
  std::string header;
  std::string data;
  std::string last_type;
  for (std::size_t at = 8; at < png.size();) {
    // A chunk is a length, a type, the data and a CRC, with four bytes for each of the three
    // besides the data. The length counts the data alone, hence the step of 12 + length: a header
    // of 13 bytes takes 25, so the next chunk starts at 33.
    const std::uint32_t length = BigEndian(png, at);
    // The CRC covers the type and the data but not the length, so both are cut out together.
    const std::string typed = png.substr(at + 4, 4 + length);
    EXPECT_EQ(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size())),
              BigEndian(png, at + 8 + length));
    last_type = typed.substr(0, 4);
    if (last_type == "IHDR") header = typed.substr(4);
    // The compressed stream may be split over several IDAT chunks and can be inflated only when
    // they are joined in order.
    if (last_type == "IDAT") data += typed.substr(4);
    at += 12 + length;
  }
  EXPECT_EQ(last_type, "IEND");
  // The width and height are read from the header below, so decoding ends here if it has the wrong
  // size.
  if (header.size() != 13) {
    ADD_FAILURE() << "no header";
    return {};
  }
  // The explicit length 5 is needed, as the string would otherwise end at its first zero byte.
  EXPECT_EQ(header.substr(8), std::string("\x08\x06\0\0\0", 5)) << "8-bit RGBA, not interlaced";
  const int width = static_cast<int>(BigEndian(header, 0));
  const int height = static_cast<int>(BigEndian(header, 4));
  const std::size_t stride = static_cast<std::size_t>(width) * 4;
  // Each row has one filter byte before its pixels, so a picture of one pixel takes 5 bytes.
  std::string rows((stride + 1) * static_cast<std::size_t>(height), '\0');
  // uncompress reads size as the room available and sets it to the bytes written. Too much data
  // fails the call; too little shows in the comparison of the sizes.
  uLongf size = static_cast<uLongf>(rows.size());
  EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(rows.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
                       static_cast<uLong>(data.size())),
            Z_OK);
  EXPECT_EQ(size, rows.size());

  RgbaImage image(width, height, {});
  for (int y = 0; y < height; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * (stride + 1);
    EXPECT_EQ(rows[row], '\0') << "row " << y << " unfiltered";
    for (int x = 0; x < width; ++x) {
      const auto channel = [&](std::size_t c) {
        return static_cast<std::uint8_t>(rows[row + 1 + static_cast<std::size_t>(x) * 4 + c]);
      };
      image.Set(x, y, {channel(0), channel(1), channel(2), channel(3)});
    }
  }
  return image;
}

TEST(PngEncoding, InflatesToTheSamePixels) {
  for (const testing::PngCase& png_case : testing::PngCases()) {
    SCOPED_TRACE(png_case.name);
    const RgbaImage decoded = Decode(EncodePng(png_case.image));
    // The sizes are asserted first, because the loops read both images at the same coordinates.
    ASSERT_EQ(decoded.width(), png_case.image.width());
    ASSERT_EQ(decoded.height(), png_case.image.height());
    for (int y = 0; y < decoded.height(); ++y) {
      for (int x = 0; x < decoded.width(); ++x) {
        ASSERT_EQ(decoded.At(x, y), png_case.image.At(x, y)) << "at " << x << ", " << y;
      }
    }
  }
}

TEST(PngEncoding, ADrawnModelTakesAFewKilobytes) {
  for (const testing::PngCase& png_case : testing::PngCases()) {
    if (png_case.name != "a drawn model") continue;
    // 800 x 600 x 4 is 1,920,000 bytes, so the PNG has to stay below 19,200. The case is picked by
    // its name, which has to match the one in PngCases.
    const std::size_t raw =
        static_cast<std::size_t>(png_case.image.width()) * static_cast<std::size_t>(png_case.image.height()) * 4;
    EXPECT_LT(EncodePng(png_case.image).size(), raw / 100) << "of " << raw << " bytes";
  }
}

}  // namespace
}  // namespace kelvaro
