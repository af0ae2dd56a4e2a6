/*
 * Finds a detected model's blocks and parts by binary search, which works only while both vectors
 * stay sorted by identifier.
 */
#include "conversion/scene_layout.h"

#include <algorithm>

namespace kelvaro {

std::optional<std::size_t> DetectedModel::FindBlock(std::string_view identifier) const {
  const auto found =
      std::lower_bound(blocks.begin(), blocks.end(), identifier,
                       [](const ModelBlock& block, std::string_view key) { return block.identifier < key; });
  // The search stops at the first identifier not below the key: "b" among "a" and "c" lands on
  // "c", so equality is checked too.
  if (found == blocks.end() || found->identifier != identifier) return std::nullopt;
  return static_cast<std::size_t>(found - blocks.begin());
}

const PartName* DetectedModel::FindPart(std::string_view identifier) const {
  const auto found = std::lower_bound(parts.begin(), parts.end(), identifier,
                                      [](const PartName& part, std::string_view key) { return part.identifier < key; });
  return found == parts.end() || found->identifier != identifier ? nullptr : &*found;
}

void DetectedModel::TakeMainBlock(std::string_view identifier) {
  // A position, not a pointer: blocks must be filled and sorted before this call.
  main_index = FindBlock(identifier);
  holds_model = main_index.has_value();
  if (main_index) main_block = blocks[*main_index].lines;
}

}  // namespace kelvaro
