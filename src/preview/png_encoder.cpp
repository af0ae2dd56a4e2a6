#include "preview/png_encoder.h"

#include <zlib.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "conversion/error.h"

namespace kelvaro {
namespace {

constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";
constexpr std::uint8_t kNoFilter = 0;
constexpr std::uint8_t kBitDepth = 8;
constexpr std::uint8_t kColourTypeRgba = 6;

void AppendBigEndian(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

void AppendChunk(std::string& out, std::string_view type, std::string_view data) {
  AppendBigEndian(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out += type;
  out += data;
  const auto* bytes = reinterpret_cast<const Bytef*>(out.data() + start);
  AppendBigEndian(out, static_cast<std::uint32_t>(crc32(0, bytes, static_cast<uInt>(out.size() - start))));
}

}  // namespace

std::string EncodePng(const RgbaImage& image) {
  const std::size_t row_bytes = static_cast<std::size_t>(image.width()) * 4;
  std::vector<Bytef> rows;
  rows.reserve((row_bytes + 1) * image.height());
  for (int y = 0; y < image.height(); ++y) {
    rows.push_back(kNoFilter);
    const std::uint8_t* row = image.Bytes() + y * row_bytes;
    rows.insert(rows.end(), row, row + row_bytes);
  }
  uLongf packed_size = compressBound(static_cast<uLong>(rows.size()));
  std::string packed(packed_size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packed_size, rows.data(), static_cast<uLong>(rows.size()),
                Z_DEFAULT_COMPRESSION) != Z_OK) {
    throw Error("Not enough memory to write the picture");
  }
  packed.resize(packed_size);

  std::string header;
  AppendBigEndian(header, static_cast<std::uint32_t>(image.width()));
  AppendBigEndian(header, static_cast<std::uint32_t>(image.height()));
  header += {static_cast<char>(kBitDepth), static_cast<char>(kColourTypeRgba), 0, 0, 0};

  std::string png(kSignature);
  AppendChunk(png, "IHDR", header);
  AppendChunk(png, "IDAT", packed);
  AppendChunk(png, "IEND", {});
  return png;
}

}  // namespace kelvaro
