#include "preview/png_encoder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace kelvaro {
namespace {

std::uint32_t BigEndian(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
  return value;
}

TEST(PngEncoding, WritesTheRowsUnfilteredUnderAValidHeader) {
  RgbaImage image(3, 2, {10, 20, 30, 255});
  image.Set(2, 1, {1, 2, 3, 0});
  const std::string png = EncodePng(image);
  ASSERT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n"));
  EXPECT_EQ(png.substr(12, 4), "IHDR");
  EXPECT_EQ(BigEndian(png, 16), 3u);
  EXPECT_EQ(BigEndian(png, 20), 2u);
  EXPECT_EQ(png[24], 8) << "bit depth";
  EXPECT_EQ(png[25], 6) << "RGBA";
  const std::uint32_t header_crc =
      static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(png.data() + 12), 17));
  EXPECT_EQ(BigEndian(png, 29), header_crc);

  const std::size_t data_length = BigEndian(png, 33);
  ASSERT_EQ(png.substr(37, 4), "IDAT");
  std::vector<Bytef> rows(2 * (1 + 3 * 4));
  uLongf rows_size = rows.size();
  ASSERT_EQ(uncompress(rows.data(), &rows_size, reinterpret_cast<const Bytef*>(png.data() + 41), data_length), Z_OK);
  ASSERT_EQ(rows_size, rows.size());
  EXPECT_EQ(rows[0], 0) << "filter type none";
  EXPECT_EQ(rows[1], 10);
  EXPECT_EQ(rows[13], 0);
  EXPECT_EQ(std::vector<Bytef>(rows.end() - 4, rows.end()), (std::vector<Bytef>{1, 2, 3, 0}));
  EXPECT_EQ(png.substr(png.size() - 8, 4), "IEND");
}

}  // namespace
}  // namespace kelvaro
