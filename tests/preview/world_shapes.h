#pragma once

#include <vector>

#include "preview/flattener.h"

namespace kelvaro::testing {

/// A placed face or edge where the picture draws it, in its placement's colours.
struct WorldShape {
  std::vector<Vec3> corners;
  Rgba colour;
};

/// Every face (as triangles) or every edge of every placement, placement by placement.
inline std::vector<WorldShape> WorldShapes(const FlatModel& model, bool edges) {
  std::vector<WorldShape> shapes;
  for (const MeshPlacement& placement : model.placements) {
    const Mesh& mesh = model.meshes[placement.mesh];
    const auto add = [&](const std::uint32_t* indices, int count, std::uint32_t colour) {
      WorldShape shape{{}, Resolved(mesh.colours[colour], placement.colour)};
      for (int i = 0; i < count; ++i) {
        const MeshPoint& p = mesh.points[indices[i]];
        shape.corners.push_back(Placed(placement, {p.x, p.y, p.z}));
      }
      shapes.push_back(shape);
    };
    if (edges) {
      for (const MeshEdge& edge : mesh.edges) add(edge.ends, 2, edge.colour);
    } else {
      for (const MeshTriangle& triangle : mesh.triangles) add(triangle.corners, 3, triangle.colour);
    }
  }
  return shapes;
}

inline std::vector<WorldShape> WorldTriangles(const FlatModel& model) { return WorldShapes(model, false); }
inline std::vector<WorldShape> WorldSegments(const FlatModel& model) { return WorldShapes(model, true); }

}  // namespace kelvaro::testing
