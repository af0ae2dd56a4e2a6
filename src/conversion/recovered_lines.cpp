#include "conversion/recovered_lines.h"

namespace kelvaro {

LDrawNumbers FromPlacementVector(const PlacementVector& vector) {
  // Rows of the scene's rotation are columns of LDraw's.
  return {vector[9], vector[10], vector[11], vector[0], vector[3], vector[6],
          vector[1], vector[4],  vector[7],  vector[2], vector[5], vector[8]};
}

}  // namespace kelvaro
