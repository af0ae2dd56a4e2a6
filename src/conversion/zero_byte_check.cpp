/*
 * Turns a zero byte that ended the scene's text into an error at its line.
 */
#include "conversion/zero_byte_check.h"

#include <string>

#include "conversion/error.h"

namespace kelvaro {

void ThrowIfEndedByZeroByte(const SourceList& scene) {
  if (const std::optional<std::size_t> line = scene.ZeroByteLine()) ThrowAtLine(*line, std::string(kZeroByteReason));
}

}  // namespace kelvaro
