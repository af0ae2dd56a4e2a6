/*
 * Turns colours known only to a tenth per channel into colour codes. Each edition of the colour
 * file is scored by the placements it matches exactly, and the best one then supplies the codes:
 * exact where it can, nearest otherwise, with the current table as the last resort.
 */
#include "conversion/ldraw/colour_history.h"

#include <optional>

#include "conversion/ldraw/colour_history_table.h"

namespace kelvaro {
namespace {

// Bit n of editions stands for the edition at index n of kColourEditions.
bool InEdition(const EditionColour& colour, std::size_t edition) {
  return colour.code != 16 && colour.code != 24 && ((colour.editions >> edition) & 1u) != 0;
}

bool Allowed(const EditionColour& colour, Translucency translucency) {
  return translucency == Translucency::kAny || colour.translucent == (translucency == Translucency::kTranslucent);
}

// Squared distance in tenths: (6, 5, 3) against (5, 5, 5) gives 1 + 0 + 4 = 5. Zero means equal
// channels; translucency does not count here, so callers check Allowed as well.
int Distance(const EditionColour& colour, const TenthsColour& wanted) {
  const int r = colour.red - wanted.red;
  const int g = colour.green - wanted.green;
  const int b = colour.blue - wanted.blue;
  return r * r + g * g + b * b;
}

// The edition's colour of the same tenths, the lowest code first (the table runs by code).
std::optional<int> ExactCode(const TenthsColour& wanted, std::size_t edition) {
  for (const EditionColour& colour : kEditionColours)
    if (InEdition(colour, edition) && Allowed(colour, wanted.translucency) && Distance(colour, wanted) == 0)
      return colour.code;
  return std::nullopt;
}

int NearestCode(const TenthsColour& wanted, std::size_t edition) {
  const EditionColour* nearest = nullptr;
  for (const EditionColour& colour : kEditionColours)
    if (InEdition(colour, edition) && Allowed(colour, wanted.translucency) &&
        (!nearest || Distance(colour, wanted) < Distance(*nearest, wanted)))
      nearest = &colour;
  if (nearest) return nearest->code;
  // No colour of that translucency in the edition: the current table's nearest.
  return NearestColour(wanted.red / 10.0, wanted.green / 10.0, wanted.blue / 10.0, wanted.translucency).code;
}

}  // namespace

EditionCodes CodesFromTheLikeliestEdition(std::span<const TenthsColour> colours) {
  std::size_t best = kColourEditions.size() - 1;
  std::size_t best_uses = 0;
  for (std::size_t edition = 0; edition < kColourEditions.size(); ++edition) {
    std::size_t uses = 0;
    // Weighted by placements: one exact colour used five times outweighs three used once each.
    for (const TenthsColour& colour : colours) uses += ExactCode(colour, edition) ? colour.uses : 0;
    // The later of two equal editions wins.
    if (uses >= best_uses) {
      best = edition;
      best_uses = uses;
    }
  }
  EditionCodes result{kColourEditions[best], {}, 0};
  for (const TenthsColour& colour : colours) {
    const std::optional<int> exact = ExactCode(colour, best);
    if (exact) ++result.exact;
    // Codes must stay in the order of the colours given, as callers look them up by position.
    result.codes.push_back(exact ? *exact : NearestCode(colour, best));
  }
  return result;
}

}  // namespace kelvaro
