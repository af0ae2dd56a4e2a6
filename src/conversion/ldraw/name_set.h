#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>

namespace kelvaro {

/// LDraw file names compare without regard to the case of ASCII letters.
struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view name) const;
};

struct NameEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const;
};

/// A set of file names, looked up by a piece of text without copying it.
using NameSet = std::unordered_set<std::string, NameHash, NameEqual>;

}  // namespace kelvaro
