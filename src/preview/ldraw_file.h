#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "files/library_index.h"
#include "preview/geometry.h"

namespace kelvaro {

/// A type-1 line: a file placed in a colour.
struct FileReference {
  long colour = 16;
  Transform placement;
  std::string name;  ///< as LookupName gives it
  /// Set by a "0 BFC INVERTNEXT" before the line: the placed file's faces are turned inside out.
  bool inverted = false;
};

/// A type-2 edge, or a type-3/4 face (corner_count 3 or 4).
struct Shape {
  long colour = 16;
  int corner_count = 2;
  Vec3 corners[4];
  /// A face seen from both sides: its file is not certified for culling, or culling is off
  /// there. Other faces are wound counter-clockwise as seen from their front.
  bool two_sided = true;
};

/// The drawable lines of one LDraw file; comments and lines that cannot be read are left out.
struct LDrawFile {
  std::vector<FileReference> references;
  std::vector<Shape> edges;
  std::vector<Shape> faces;
  /// "0 BFC CERTIFY": the file's faces are wound consistently, and so may be culled.
  bool certified = false;
};

/// Reads the lines of types 1 to 4. A colour is a decimal code or a direct colour "0x2RRGGBB";
/// numbers are read as ParseNumber reads them. Type-5 lines (optional edges) are not drawn.
/// "0 BFC" lines set the winding (CW, CCW), culling (CLIP, NOCLIP), certification and
/// INVERTNEXT; faces wound clockwise are turned to counter-clockwise.
LDrawFile ParseLDrawFile(std::string_view text);

}  // namespace kelvaro
