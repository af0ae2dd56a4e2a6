#pragma once

#include <string>
#include <vector>

#include "preview/geometry.h"
#include "preview/model_loader.h"
#include "preview/rgba_image.h"

namespace kelvaro {

struct Triangle {
  Vec3 corners[3];
  Rgba colour;
};

struct Segment {
  Vec3 ends[2];
  Rgba colour;
};

/// A model as world-space triangles and edge segments, with what could not be drawn.
struct FlatModel {
  std::vector<Triangle> triangles;
  std::vector<Segment> segments;
  /// Lookup names, sorted, each once: files neither the model nor the library holds, files
  /// the library lists but that could not be read, and files that place themselves.
  std::vector<std::string> missing;
  std::vector<std::string> unreadable;
  std::vector<std::string> cycles;
};

/// Places every file the model uses, sections of the model before library files. Colour 16
/// takes the colour of the placing line and 24 its edge colour; the main file is drawn in
/// light grey. Without a library, each placement of a file that is not a section becomes a
/// box of one brick (20 x 24 x 20, its top at the placement's origin) in its colour.
FlatModel FlattenModel(const ModelSections& model, const ModelLoader& loader);

}  // namespace kelvaro
