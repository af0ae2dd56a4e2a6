#pragma once

#include <string_view>
#include <unordered_map>

#include "preview/rgba_image.h"

namespace kelvaro {

/// What a placement's colour turns into: its face colour and the colour of its edges.
struct ColourPair {
  Rgba face;
  Rgba edge;
};

/// LDraw's colour codes with their face and edge colours: the library's LDConfig.ldr
/// where it has one, else Kelvaro's own colour table. A translucent colour's face has the
/// opacity its ALPHA gives (Kelvaro's own table: 128); edges are opaque.
class ColourTable {
 public:
  /// Kelvaro's own table; edges are dark grey, and black's a lighter grey, as LDraw
  /// draws them.
  ColourTable();

  /// Kelvaro's table with every "0 !COLOUR NAME CODE n VALUE #RRGGBB EDGE #RRGGBB [ALPHA a]"
  /// line of an LDConfig.ldr text over it; other lines are ignored.
  static ColourTable FromLDConfig(std::string_view text);

  /// The colours of a code; a direct colour 0x2RRGGBB gives itself, an unknown code grey.
  ColourPair Pair(long code) const;

 private:
  std::unordered_map<long, ColourPair> colours_;
};

}  // namespace kelvaro
