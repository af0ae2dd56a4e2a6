#include "conversion/ldraw/part_library.h"

#include <cstddef>
#include <vector>

namespace kelvaro {
namespace {

// 2^10 names at most, each one look-up in the library's index.
constexpr std::size_t kMostJoins = 10;

}  // namespace

std::optional<std::string> LibraryFileWithDashes(std::string_view file, const PartLibrary& library) {
  std::vector<std::size_t> joins;
  for (std::size_t at = 0; at < file.size(); ++at)
    if (file[at] == '-' || file[at] == '_') joins.push_back(at);
  if (joins.size() > kMostJoins) return library.PartTitle(file) ? std::optional<std::string>(file) : std::nullopt;
  std::string candidate(file);
  // Dashes first: the library's names have them.
  for (std::size_t underscores = 0; underscores < (std::size_t{1} << joins.size()); ++underscores) {
    for (std::size_t k = 0; k < joins.size(); ++k) candidate[joins[k]] = (underscores >> k) & 1 ? '_' : '-';
    if (library.PartTitle(candidate)) return candidate;
  }
  return std::nullopt;
}

}  // namespace kelvaro
