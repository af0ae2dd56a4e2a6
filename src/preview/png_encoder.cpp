/*
 * Turns an RgbaImage into a complete PNG file held in a string. EncodePng writes the signature and
 * then three chunks in the order the format demands: the header, the pixel data and the empty end
 * chunk. Each goes through AppendChunk, which frames it with its length and checksum.
 * StoredZlibStream builds the pixel data first, so its own Adler checksum lies inside the data
 * that the chunk's CRC then covers.
 */
#include "preview/png_encoder.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace kelvaro {
namespace {

constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";
constexpr std::uint8_t kNoFilter = 0;
constexpr std::uint8_t kBitDepth = 8;
constexpr std::uint8_t kColourTypeRgba = 6;
// zlib's header for deflate with a 32 KiB window and no dictionary (0x78 0x01: a multiple of 31).
constexpr std::string_view kZlibHeader = "\x78\x01";
constexpr std::size_t kLargestStoredBlock = 65535;
constexpr std::uint32_t kAdlerModulus = 65521;

// Entry n is what eight shift steps make of the byte n, lowest bit first. Crc32 can therefore take
// a whole byte with one lookup instead of eight steps.
std::array<std::uint32_t, 256> CrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? 0xEDB88320U ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

std::uint32_t Crc32(std::string_view bytes) {
  static const std::array<std::uint32_t, 256> table = CrcTable();
  std::uint32_t crc = 0xFFFFFFFFU;
  for (const char byte : bytes) crc = table[(crc ^ static_cast<std::uint8_t>(byte)) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFU;
}

void AppendBigEndian(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

void AppendChunk(std::string& out, std::string_view type, std::string_view data) {
  AppendBigEndian(out, static_cast<std::uint32_t>(data.size()));
  // The start is taken after the length is written, because a chunk's CRC covers its type and data
  // but not its length. The length in turn counts the data alone.
  const std::size_t start = out.size();
  out += type;
  out += data;
  AppendBigEndian(out, Crc32(std::string_view(out).substr(start)));
}

// The rows, each after its filter byte, as a zlib stream of stored (uncompressed) deflate
// blocks: no compression library is needed on any system the converter is built for.
std::string StoredZlibStream(const RgbaImage& image) {
  const std::size_t row_bytes = static_cast<std::size_t>(image.width()) * 4;
  std::string rows;
  rows.reserve((row_bytes + 1) * image.height());
  for (int y = 0; y < image.height(); ++y) {
    rows.push_back(static_cast<char>(kNoFilter));
    rows.append(reinterpret_cast<const char*>(image.Bytes()) + y * row_bytes, row_bytes);
  }
  std::string stream(kZlibHeader);
  // Each full block costs 5 bytes of block header; the 10 cover the header of the last block and
  // the 4-byte checksum.
  stream.reserve(stream.size() + rows.size() + rows.size() / kLargestStoredBlock * 5 + 10);
  std::size_t at = 0;
  // A stored block holds at most 65535 bytes. An image of 150 x 150 gives 150 * 601 = 90150 bytes,
  // split into 65535 and 24615. The test comes at the end so that empty rows still yield one block
  // marked as last, without which the stream would not end.
  do {
    const std::size_t length = std::min(kLargestStoredBlock, rows.size() - at);
    const bool last = at + length == rows.size();
    stream.push_back(last ? 1 : 0);  // BFINAL, and BTYPE 00: stored
    const auto length16 = static_cast<std::uint16_t>(length);
    // The length and its complement go low byte first, unlike the PNG fields: 24615 is 0x6027 and
    // becomes 27 60 D8 9F.
    for (const std::uint16_t value : {length16, static_cast<std::uint16_t>(~length16)}) {
      stream.push_back(static_cast<char>(value & 0xFF));
      stream.push_back(static_cast<char>(value >> 8));
    }
    stream.append(rows, at, length);
    at += length;
  } while (at < rows.size());

  // Adler-32 runs over the rows as they were before the split into blocks, filter bytes included.
  // Both sums stay below 65521, so b fits the upper 16 bits.
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (const char byte : rows) {
    a = (a + static_cast<std::uint8_t>(byte)) % kAdlerModulus;
    b = (b + a) % kAdlerModulus;
  }
  AppendBigEndian(stream, b << 16 | a);
  return stream;
}

}  // namespace

std::string EncodePng(const RgbaImage& image) {
  std::string header;
  AppendBigEndian(header, static_cast<std::uint32_t>(image.width()));
  AppendBigEndian(header, static_cast<std::uint32_t>(image.height()));
  // The zeros select deflate, the standard filter set and no interlacing.
  header += {static_cast<char>(kBitDepth), static_cast<char>(kColourTypeRgba), 0, 0, 0};

  std::string png(kSignature);
  AppendChunk(png, "IHDR", header);
  AppendChunk(png, "IDAT", StoredZlibStream(image));
  AppendChunk(png, "IEND", {});
  return png;
}

}  // namespace kelvaro
