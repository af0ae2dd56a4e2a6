/*
 * Takes the output of EncodePng apart and compares it with the expected bytes. Chunks cuts the
 * file into its parts, StoredData unwraps the zlib stream of the IDAT chunk, and the tests compare
 * rows and checksums. StoredData accepts stored blocks only, so an encoder that began to compress
 * would fail here even if its pictures were valid.
 */
#include "preview/png_encoder.h"

#include <gtest/gtest.h>

#include <string>

namespace kelvaro {
namespace {

// The cast to an unsigned byte comes first because char may be signed: a byte such as 0x9d would
// otherwise extend its sign and overwrite the higher bytes.
std::uint32_t BigEndian(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
  return value;
}

struct Chunk {
  std::string type;
  std::string data;
  std::uint32_t crc;
};

std::vector<Chunk> Chunks(const std::string& png) {
  std::vector<Chunk> chunks;
  // Starts after the 8-byte signature. Around its data a chunk has 12 bytes: length, type and CRC.
  // An IHDR with 13 bytes of data therefore takes 25, and the next chunk begins at 33.
  for (std::size_t at = 8; at + 12 <= png.size();) {
    const std::uint32_t length = BigEndian(png, at);
    chunks.push_back({png.substr(at + 4, 4), png.substr(at + 8, length), BigEndian(png, at + 8 + length)});
    at += 12 + length;
  }
  return chunks;
}

// The data of a zlib stream made of stored deflate blocks, checking each block's frame.
std::string StoredData(const std::string& stream) {
  EXPECT_EQ(stream.substr(0, 2), std::string("\x78\x01"));
  std::string data;
  std::size_t at = 2;
  for (bool last = false; !last;) {
    // at() throws past the end, so a stream without a final block ends the test instead of looping
    // on.
    const auto header = static_cast<std::uint8_t>(stream.at(at));
    last = (header & 1) != 0;
    EXPECT_EQ(header >> 1, 0) << "a stored block";
    // Deflate stores the length low byte first, unlike the numbers of PNG itself. With the
    // complement and the header byte this makes 5 bytes before the data.
    const unsigned length = static_cast<std::uint8_t>(stream[at + 1]) | static_cast<std::uint8_t>(stream[at + 2]) << 8;
    const unsigned complement = static_cast<std::uint8_t>(stream[at + 3]) | static_cast<std::uint8_t>(stream[at + 4])
                                                                                << 8;
    EXPECT_EQ(length ^ complement, 0xFFFFu);
    EXPECT_TRUE(last || length == 65535) << "only the last block is short";
    data += stream.substr(at + 5, length);
    at += 5 + length;
  }
  EXPECT_EQ(at + 4, stream.size()) << "the Adler-32 sum ends the stream";
  return data;
}

TEST(PngEncoding, WritesTheRowsUnfilteredUnderAValidHeader) {
  RgbaImage image(3, 2, {10, 20, 30, 255});
  image.Set(2, 1, {1, 2, 3, 0});
  const std::string png = EncodePng(image);
  ASSERT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n"));
  const std::vector<Chunk> chunks = Chunks(png);
  ASSERT_EQ(chunks.size(), 3u);
  EXPECT_EQ(chunks[0].type, "IHDR");
  EXPECT_EQ(chunks[0].data, std::string("\0\0\0\3\0\0\0\2\x08\x06\0\0\0", 13)) << "3 x 2, 8-bit RGBA";
  // Sums as zlib computes them for these bytes.
  EXPECT_EQ(chunks[0].crc, 0x9d74661aU);
  EXPECT_EQ(chunks[2].type, "IEND");
  EXPECT_EQ(chunks[2].crc, 0xAE426082U);

  EXPECT_EQ(chunks[1].type, "IDAT");
  // The lengths are given because a string made from a bare literal would stop at the first zero
  // byte. A row is one filter byte, 0 for none, and then four bytes per pixel.
  const std::string row = std::string("\0", 1) + std::string("\x0a\x14\x1e\xff", 4);
  EXPECT_EQ(StoredData(chunks[1].data), row + std::string("\x0a\x14\x1e\xff\x0a\x14\x1e\xff") + row +
                                            std::string("\x0a\x14\x1e\xff\x01\x02\x03\x00", 8));
  EXPECT_EQ(BigEndian(chunks[1].data, chunks[1].data.size() - 4), 0x55ca062eU);
}

TEST(PngEncoding, SplitsLargePicturesIntoBlocks) {
  RgbaImage image(200, 100, {1, 2, 3, 4});
  image.Set(199, 99, {9, 9, 9, 9});
  const std::vector<Chunk> chunks = Chunks(EncodePng(image));
  ASSERT_EQ(chunks.size(), 3u);
  const std::string data = StoredData(chunks[1].data);
  // The 100 rows of 801 bytes make 80100, more than the 65535 a stored block can hold, so the data
  // takes two blocks: 65535 and 14565 bytes.
  ASSERT_EQ(data.size(), 100u * (1 + 200 * 4));
  EXPECT_EQ(data.substr(data.size() - 5), std::string("\x04\x09\x09\x09\x09"));
  EXPECT_EQ(data[801], '\0') << "the second row's filter byte";
  EXPECT_EQ(data[802], '\x01');
}

}  // namespace
}  // namespace kelvaro
