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
};

/// A type-2 edge, or a type-3/4 face (corner_count 3 or 4).
struct Shape {
  long colour = 16;
  int corner_count = 2;
  Vec3 corners[4];
};

/// The drawable lines of one LDraw file; comments and lines that cannot be read are left out.
struct LDrawFile {
  std::vector<FileReference> references;
  std::vector<Shape> edges;
  std::vector<Shape> faces;
};

/// Reads the lines of types 1 to 4. A colour is a decimal code or a direct colour "0x2RRGGBB";
/// numbers are read as ParseNumber reads them. Type-5 lines (optional edges) are not drawn.
LDrawFile ParseLDrawFile(std::string_view text);

}  // namespace kelvaro
