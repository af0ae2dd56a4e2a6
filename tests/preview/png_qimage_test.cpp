// The PNG read back by Qt's decoder, which knows nothing of how it was written.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>

#include "preview/png_encoder.h"
#include "preview/png_test_images.h"

namespace kelvaro {
namespace {

TEST(PngDecodedByQt, GivesTheSamePixels) {
  for (const testing::PngCase& png_case : testing::PngCases()) {
    SCOPED_TRACE(png_case.name);
    const std::string png = EncodePng(png_case.image);
    QImage decoded;
    // Naming the format keeps Qt from trying other decoders on the data.
    ASSERT_TRUE(decoded.loadFromData(QByteArray(png.data(), static_cast<qsizetype>(png.size())), "PNG"));
    // This format holds red, green, blue and alpha as bytes in that order on any machine and does
    // not multiply the colours by alpha. The row can thus be read byte by byte, and the white of a
    // fully transparent pixel can still be compared.
    decoded.convertTo(QImage::Format_RGBA8888);
    ASSERT_EQ(decoded.width(), png_case.image.width());
    ASSERT_EQ(decoded.height(), png_case.image.height());
    for (int y = 0; y < decoded.height(); ++y) {
      const uchar* row = decoded.constScanLine(y);
      for (int x = 0; x < decoded.width(); ++x) {
        const Rgba pixel{row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]};
        ASSERT_EQ(pixel, png_case.image.At(x, y)) << "at " << x << ", " << y;
      }
    }
  }
}

}  // namespace
}  // namespace kelvaro
