/*
 * Hashes and compares file names with ASCII case folded in both, so that names that compare equal
 * also hash alike.
 */
#include "conversion/ldraw/name_set.h"

#include "conversion/text/text_replace.h"

namespace kelvaro {

std::size_t NameHash::operator()(std::string_view name) const {
  std::size_t hash = 14695981039346656037u;
  for (const char c : name) hash = (hash ^ static_cast<unsigned char>(LowerAscii(c))) * 1099511628211u;
  return hash;
}

bool NameEqual::operator()(std::string_view a, std::string_view b) const { return EqualsIgnoringCase(a, b); }

}  // namespace kelvaro
