/*
 * Merges faces, edges and meshes built earlier into one mesh with shared corners and a short
 * colour list. Whatever is added passes through Point and Colour, which return indices into the
 * mesh, and triangles and edges refer to corners and colours by those. A colour that depends on
 * the placing line stays open until a placement settles it. Take ends the building and hands the
 * mesh over.
 */
#include "preview/part_mesh.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace kelvaro {
namespace {

constexpr long kMainColour = 16;
constexpr long kEdgeColour = 24;

// Tested after the cast to float, because a finite double such as 1e39 becomes infinite there.
bool Fits(Vec3 p) {
  return std::isfinite(static_cast<float>(p.x)) && std::isfinite(static_cast<float>(p.y)) &&
         std::isfinite(static_cast<float>(p.z));
}

Vec3 Widened(MeshPoint p) { return {p.x, p.y, p.z}; }

}  // namespace

void Bounds::Add(Vec3 p) {
  if (Empty()) {
    low = high = p;
    return;
  }
  low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
  high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
}

MeshColour LineColour(long code, const ColourTable& colours) {
  if (code == kMainColour) return {MeshColour::Kind::kPlaced, {}};
  if (code == kEdgeColour) return {MeshColour::Kind::kPlacedEdge, {}};
  return {MeshColour::Kind::kOwn, colours.Pair(code).face};
}

// Code 4 turns the file's kPlaced colour into the face colour of 4 and its kPlacedEdge colour into
// the edge colour of 4; code 16 leaves both open for the next placement outwards.
MeshColour PlacedIn(long placed, const MeshColour& inner, const ColourTable& colours) {
  if (inner.kind == MeshColour::Kind::kOwn || placed == kMainColour) return inner;
  // Placed in the edge colour, a file's main colour and edge colour both become that edge.
  if (placed == kEdgeColour) return {MeshColour::Kind::kPlacedEdge, {}};
  const ColourPair pair = colours.Pair(placed);
  return {MeshColour::Kind::kOwn, inner.kind == MeshColour::Kind::kPlaced ? pair.face : pair.edge};
}

std::size_t MeshBuilder::PointHash::operator()(const MeshPoint& p) const {
  const auto bits = [](float value) { return static_cast<std::size_t>(std::bit_cast<std::uint32_t>(value)); };
  return (bits(p.x) * 0x9E3779B97F4A7C15ULL) ^ (bits(p.y) * 0xC2B2AE3D27D4EB4FULL) ^ bits(p.z);
}

// Compares bits, as the hash does: under float equality 0.0 and -0.0 would be equal yet hash
// apart, which an unordered map does not allow.
bool MeshBuilder::PointEqual::operator()(const MeshPoint& a, const MeshPoint& b) const {
  return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
         std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y) &&
         std::bit_cast<std::uint32_t>(a.z) == std::bit_cast<std::uint32_t>(b.z);
}

std::optional<std::uint32_t> MeshBuilder::Point(Vec3 p) {
  if (!Fits(p)) return std::nullopt;
  const MeshPoint point{static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
  // The size before the insertion is the index a new point gets; for a known point the map keeps
  // the old index.
  const auto [found, added] = point_index_.try_emplace(point, static_cast<std::uint32_t>(mesh_.points.size()));
  if (added) {
    mesh_.points.push_back(point);
    mesh_.bounds.Add(Widened(point));
  }
  return found->second;
}

std::uint32_t MeshBuilder::Colour(const MeshColour& colour) {
  const auto found = std::find(mesh_.colours.begin(), mesh_.colours.end(), colour);
  if (found != mesh_.colours.end()) return static_cast<std::uint32_t>(found - mesh_.colours.begin());
  mesh_.colours.push_back(colour);
  return static_cast<std::uint32_t>(mesh_.colours.size() - 1);
}

void MeshBuilder::AddFace(const Vec3* corners, int corner_count, long code, bool two_sided) {
  std::uint32_t indices[4];
  for (int corner = 0; corner < corner_count; ++corner) {
    const std::optional<std::uint32_t> index = Point(corners[corner]);
    if (!index) return;
    indices[corner] = *index;
  }
  const std::uint32_t colour = Colour(LineColour(code, colours_));
  mesh_.triangles.push_back({{indices[0], indices[1], indices[2]}, colour, two_sided});
  // A quad is cut along the diagonal from corner 0 to corner 2, and both halves keep its winding.
  if (corner_count == 4) mesh_.triangles.push_back({{indices[0], indices[2], indices[3]}, colour, two_sided});
}

void MeshBuilder::AddEdge(Vec3 a, Vec3 b, long code) {
  const std::optional<std::uint32_t> from = Point(a);
  const std::optional<std::uint32_t> to = Point(b);
  if (from && to) mesh_.edges.push_back({{*from, *to}, Colour(LineColour(code, colours_))});
}

void MeshBuilder::AddPlaced(const Mesh& inner, const Transform& placement, long code, bool inverted, bool two_sided) {
  // A mirror and an inversion cancel out: a determinant of -1 with inverted set gives true !=
  // true, so the corners keep their order.
  const bool turned = (Determinant(placement) < 0) != inverted;
  // Maps inner indices to indices here. Points that coincide after the move share one; a point
  // that no longer fits stays empty, and the faces and edges using it are dropped.
  std::vector<std::optional<std::uint32_t>> moved(inner.points.size());
  for (std::size_t i = 0; i < inner.points.size(); ++i) moved[i] = Point(placement.Apply(Widened(inner.points[i])));
  std::vector<std::uint32_t> colours(inner.colours.size());
  for (std::size_t i = 0; i < inner.colours.size(); ++i)
    colours[i] = Colour(PlacedIn(code, inner.colours[i], colours_));
  for (const MeshTriangle& triangle : inner.triangles) {
    const auto& a = moved[triangle.corners[0]];
    const auto& b = moved[triangle.corners[1]];
    const auto& c = moved[triangle.corners[2]];
    if (!(a && b && c)) continue;
    const bool both = two_sided || triangle.two_sided;
    if (turned) {
      mesh_.triangles.push_back({{*a, *c, *b}, colours[triangle.colour], both});
    } else {
      mesh_.triangles.push_back({{*a, *b, *c}, colours[triangle.colour], both});
    }
  }
  for (const MeshEdge& edge : inner.edges) {
    const auto& a = moved[edge.ends[0]];
    const auto& b = moved[edge.ends[1]];
    if (a && b) mesh_.edges.push_back({{*a, *b}, colours[edge.colour]});
  }
}

Mesh MeshBuilder::Take() {
  // The map's indices refer to the mesh that is leaving, so they must go with it.
  point_index_.clear();
  return std::move(mesh_);
}

}  // namespace kelvaro
