/*
 * Writes a picture as PNG bytes in memory: the signature, then a header chunk, one data chunk and
 * an empty end chunk, in the order the format demands. The pixel rows are gathered whole before
 * they are compressed, so the raw rows and their compressed stream are in memory together.
 */
#include "preview/png_encoder.h"

#include <zlib.h>

#include <cstdint>
#include <string_view>

#include "conversion/error.h"

namespace kelvaro {
namespace {

constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";
constexpr std::uint8_t kBitDepth = 8;
constexpr std::uint8_t kColourTypeRgba = 6;
constexpr std::size_t kPixelBytes = 4;
constexpr std::uint8_t kNoFilter = 0;

// Highest byte first, as PNG wants its numbers: 258 becomes 0, 0, 1, 2.
void AppendBigEndian(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

void AppendChunk(std::string& out, std::string_view type, std::string_view data) {
  AppendBigEndian(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out += type;
  out += data;
  // The checksum covers the type and the data but not the length. The view is taken once both are
  // appended, since growing the string may move its bytes.
  const std::string_view typed = std::string_view(out).substr(start);
  AppendBigEndian(out,
                  static_cast<std::uint32_t>(crc32(crc32(0, Z_NULL, 0), reinterpret_cast<const Bytef*>(typed.data()),
                                                   static_cast<uInt>(typed.size()))));
}

// Every row after its filter byte, unfiltered: the picture's runs of one colour deflate better
// as they are than after any of PNG's filters, which also cost time.
std::string UnfilteredRows(const RgbaImage& image) {
  const std::size_t row_bytes = static_cast<std::size_t>(image.width()) * kPixelBytes;
  std::string rows;
  const std::size_t height = static_cast<std::size_t>(image.height());
  rows.reserve((row_bytes + 1) * height);
  for (std::size_t y = 0; y < height; ++y) {
    rows.push_back(static_cast<char>(kNoFilter));
    rows.append(reinterpret_cast<const char*>(image.Bytes()) + y * row_bytes, row_bytes);
  }
  return rows;
}

// The rows as one zlib stream, deflated by zlib itself.
std::string Deflated(const std::string& rows) {
  // Goes into compress2 as the room available, the most the stream can need, and comes back as the
  // length written.
  uLongf size = compressBound(static_cast<uLong>(rows.size()));
  std::string stream(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(stream.data()), &size, reinterpret_cast<const Bytef*>(rows.data()),
                static_cast<uLong>(rows.size()), Z_DEFAULT_COMPRESSION) != Z_OK) {
    throw Error("Not enough memory to compress the picture");
  }
  stream.resize(size);
  return stream;
}

}  // namespace

std::string EncodePng(const RgbaImage& image) {
  std::string header;
  AppendBigEndian(header, static_cast<std::uint32_t>(image.width()));
  AppendBigEndian(header, static_cast<std::uint32_t>(image.height()));
  // With the width and height this makes the 13 bytes of IHDR; the zeros stand for deflate, the
  // standard filter method and no interlacing.
  header += {static_cast<char>(kBitDepth), static_cast<char>(kColourTypeRgba), 0, 0, 0};

  std::string png(kSignature);
  AppendChunk(png, "IHDR", header);
  AppendChunk(png, "IDAT", Deflated(UnfilteredRows(image)));
  AppendChunk(png, "IEND", {});
  return png;
}

}  // namespace kelvaro
