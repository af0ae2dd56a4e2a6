#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "preview/colour_table.h"
#include "preview/geometry.h"
#include "preview/model_loader.h"
#include "preview/part_mesh.h"

namespace kelvaro {

/// A placement of a mesh in single precision: p' = rows * p + offset.
struct MeshPlacement {
  float rows[3][3];
  float offset[3];
  std::uint32_t mesh;
  ColourPair colour;
  /// An odd number of INVERTNEXT lines on the way down to it: its faces are turned round.
  bool inverted = false;
};

/// A point of a mesh where the placement puts it.
inline Vec3 Placed(const MeshPlacement& placement, Vec3 p) {
  const auto row = [&](int r) {
    return placement.rows[r][0] * p.x + placement.rows[r][1] * p.y + placement.rows[r][2] * p.z + placement.offset[r];
  };
  return {row(0), row(1), row(2)};
}

/// A model as the meshes of its parts, each kept once, and every placement of them, with
/// what could not be drawn.
struct FlatModel {
  std::vector<Mesh> meshes;
  std::vector<MeshPlacement> placements;
  /// Faces and edges of all placements together: what drawing the model costs.
  std::size_t drawn_size = 0;
  /// Lookup names, sorted, each once: files neither the model nor the library holds, files
  /// the library lists but that could not be read, and files that place themselves.
  std::vector<std::string> missing;
  std::vector<std::string> unreadable;
  std::vector<std::string> cycles;
};

/// The most a picture takes on: placements, faces and edges kept in meshes, and faces and
/// edges drawn. Each bounds the memory or the time of one picture.
struct PictureLimits {
  std::size_t placements = 1'000'000;
  std::size_t mesh_size = 4'000'000;
  std::size_t drawn_size = 500'000'000;
};

/// Places every file the model uses, sections of the model before library files, walking
/// them without recursion. Each model section is walked into placements; each library file
/// becomes one mesh with the files it places. Colour 16 takes the colour of the placing line
/// and 24 its edge colour; the main file is drawn in light grey. Without a library, each
/// placement of a file that is not a section becomes a box of one brick (20 x 24 x 20, its top
/// at the placement's origin) in its colour. A placement whose numbers do not fit in single
/// precision is left out.
/// Throws Error when the model needs more than the limits; nothing when stopped.
std::optional<FlatModel> FlattenModel(const ModelSections& model, const ModelLoader& loader,
                                      const StopFlag* stop = nullptr, const PictureLimits& limits = {});

}  // namespace kelvaro
