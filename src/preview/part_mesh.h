#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "preview/colour_table.h"
#include "preview/geometry.h"

namespace kelvaro {

/// A point of a mesh, in single precision: a part's corners need no more, and a model of many
/// parts keeps each part's mesh once.
struct MeshPoint {
  float x = 0;
  float y = 0;
  float z = 0;
};

/// Where a face or edge takes its colour from: a colour of its own, or the placing line's
/// colour (16) or that colour's edge (24), known only where the mesh is placed.
struct MeshColour {
  enum class Kind : std::uint8_t { kOwn, kPlaced, kPlacedEdge };
  Kind kind = Kind::kPlaced;
  Rgba own;

  friend bool operator==(const MeshColour&, const MeshColour&) = default;
};

/// Corners counter-clockwise as seen from the front, in the mesh's own axes; a face that is not
/// two-sided is not drawn from behind.
struct MeshTriangle {
  std::uint32_t corners[3];
  std::uint32_t colour;  ///< index into Mesh::colours
  bool two_sided = true;
};

struct MeshEdge {
  std::uint32_t ends[2];
  std::uint32_t colour;
};

/// The axis-aligned box around a mesh's points; empty until a point is added.
struct Bounds {
  Vec3 low{1, 1, 1};
  Vec3 high{0, 0, 0};

  bool Empty() const { return low.x > high.x; }
  void Add(Vec3 p);
};

/// One file with everything it places, merged into one set of shared corners, faces and
/// edges in the file's own coordinates.
struct Mesh {
  std::vector<MeshPoint> points;
  std::vector<MeshTriangle> triangles;
  std::vector<MeshEdge> edges;
  /// The few colours its faces and edges use.
  std::vector<MeshColour> colours;
  Bounds bounds;

  bool Empty() const { return triangles.empty() && edges.empty(); }
  std::size_t Size() const { return triangles.size() + edges.size(); }
};

/// The colour of a line's code in a file: 16 and 24 wait for the placing colour.
MeshColour LineColour(long code, const ColourTable& colours);

/// What a colour of a file becomes where a line of colour code PLACED places the file.
MeshColour PlacedIn(long placed, const MeshColour& inner, const ColourTable& colours);

/// The colours of a placement, by a mesh colour.
inline Rgba Resolved(const MeshColour& colour, const ColourPair& placed) {
  switch (colour.kind) {
    case MeshColour::Kind::kOwn:
      return colour.own;
    case MeshColour::Kind::kPlaced:
      return placed.face;
    case MeshColour::Kind::kPlacedEdge:
      break;
  }
  return placed.edge;
}

/// Builds a mesh from a file's faces and edges and the meshes of the files it places, with
/// corners shared where they coincide. Faces and edges whose corners do not fit in single
/// precision (NaN, infinite, beyond 3.4e38) are left out.
class MeshBuilder {
 public:
  explicit MeshBuilder(const ColourTable& colours) : colours_(colours) {}

  /// A face whose corners run counter-clockwise as seen from its front, unless it is two-sided.
  void AddFace(const Vec3* corners, int corner_count, long code, bool two_sided);
  void AddEdge(Vec3 a, Vec3 b, long code);
  /// The inner mesh placed by a line of that colour code. Its faces are turned round where the
  /// placement mirrors them or the line inverts them (not both); a placing file that is not
  /// certified for culling makes them all two-sided.
  void AddPlaced(const Mesh& inner, const Transform& placement, long code, bool inverted, bool two_sided);

  std::size_t Size() const { return mesh_.Size(); }
  Mesh Take();

 private:
  /// The index of the point, or nothing when it does not fit.
  std::optional<std::uint32_t> Point(Vec3 p);
  std::uint32_t Colour(const MeshColour& colour);

  struct PointHash {
    std::size_t operator()(const MeshPoint& p) const;
  };
  struct PointEqual {
    bool operator()(const MeshPoint& a, const MeshPoint& b) const;
  };

  const ColourTable& colours_;
  Mesh mesh_;
  std::unordered_map<MeshPoint, std::uint32_t, PointHash, PointEqual> point_index_;
};

}  // namespace kelvaro
