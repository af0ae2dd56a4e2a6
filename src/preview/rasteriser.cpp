#include "preview/rasteriser.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <thread>
#include <vector>

namespace kelvaro {
namespace {

constexpr Rgba kBackground{255, 255, 255, 0};
// Soft light, as LDraw's viewers give it: a face turned away from the light keeps most of its
// colour, so that dark colours stay apart.
constexpr double kAmbient = 0.85;
constexpr double kDiffuse = 0.2;
// Edges lie on their faces: they pass the depth test within this many pixels' worth of depth.
constexpr double kEdgeDepthSlackPixels = 2;
// Threads draw bands of rows, each band with all its placements: at most this many rows, and
// some bands for each thread, so that none waits for one busy band.
constexpr int kMostBandRows = 32;
constexpr int kFewestBandRows = 8;
constexpr int kBandsPerThread = 4;
constexpr int kMostThreads = 8;

// A placement's mesh as the picture sees it: screen x, y and depth of a mesh point are
// rows * (p, 1).
struct ScreenTransform {
  double rows[3][4];

  ScreenPoint Apply(const MeshPoint& p) const {
    const auto row = [&](int r) { return rows[r][0] * p.x + rows[r][1] * p.y + rows[r][2] * p.z + rows[r][3]; };
    return {row(0), row(1), row(2)};
  }
};

// Where a placement lies on the picture, to sort it into bands.
struct ScreenBox {
  double left;
  double right;
  double top;
  double bottom;
};

// The faces of the unit box, two triangles each, in the order z = 0, z = 1, y = 0, y = 1,
// x = 0, x = 1.
Mesh UnitBox() {
  static constexpr int kFaces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                       {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
  Mesh box;
  for (int i = 0; i < 8; ++i) {
    box.points.push_back({(i & 1) ? 1.0F : 0.0F, (i & 2) ? 1.0F : 0.0F, (i & 4) ? 1.0F : 0.0F});
  }
  box.colours.push_back({MeshColour::Kind::kPlaced, {}});
  for (const auto& face : kFaces) {
    box.triangles.push_back({{std::uint32_t(face[0]), std::uint32_t(face[1]), std::uint32_t(face[2])}, 0});
    box.triangles.push_back({{std::uint32_t(face[0]), std::uint32_t(face[2]), std::uint32_t(face[3])}, 0});
  }
  box.bounds.Add({0, 0, 0});
  box.bounds.Add({1, 1, 1});
  return box;
}

class Rasteriser {
 public:
  Rasteriser(const FlatModel& model, const Camera& camera, int width, int height, const DrawOptions& options)
      : model_(model),
        coarse_(options.coarse),
        stop_(options.stop),
        image_(width, height, kBackground),
        slack_(kEdgeDepthSlackPixels / std::max(camera.Scale(), 1e-9)),
        scale_(camera.Scale()) {
    const Vec3 light = camera.TowardsViewer() + 0.3 * camera.Up() - 0.5 * camera.Right();
    const Vec3 unit = (1 / std::sqrt(Dot(light, light))) * light;
    // In the picture's own axes: right, down and away from the viewer.
    light_ = {Dot(unit, camera.Right()), -Dot(unit, camera.Up()), -Dot(unit, camera.TowardsViewer())};
    const ScreenPoint origin = camera.Project({0, 0, 0});
    const Vec3 axes[3] = {scale_ * camera.Right(), -scale_ * camera.Up(), -1 * camera.TowardsViewer()};
    const double constants[3] = {origin.x, origin.y, origin.depth};
    for (int r = 0; r < 3; ++r) {
      world_[r][0] = axes[r].x;
      world_[r][1] = axes[r].y;
      world_[r][2] = axes[r].z;
      world_[r][3] = constants[r];
    }
  }

  std::optional<RgbaImage> Run(int threads) {
    threads =
        std::clamp(threads > 0 ? threads : static_cast<int>(std::thread::hardware_concurrency()), 1, kMostThreads);
    band_rows_ = std::clamp(image_.height() / (kBandsPerThread * threads), kFewestBandRows, kMostBandRows);
    SortIntoBands();
    const int bands = static_cast<int>(bands_.size());
    threads = std::min(threads, std::max(bands, 1));
    std::atomic<int> next_band{0};
    const auto work = [&] {
      Scratch scratch;
      for (int band = next_band++; band < bands; band = next_band++) {
        if (!DrawBand(band, scratch)) return;
      }
    };
    std::vector<std::jthread> helpers;
    for (int i = 1; i < threads; ++i) helpers.emplace_back(work);
    work();
    helpers.clear();
    if (Stopped()) return std::nullopt;
    return std::move(image_);
  }

 private:
  // A see-through face on the picture, drawn once the opaque ones are.
  struct Translucent {
    ScreenPoint corners[3];
    Rgba colour;
    double facing;
    double farthest;
  };

  // What one thread reuses from band to band.
  struct Scratch {
    std::vector<double> depth;
    std::vector<ScreenPoint> points;
    std::vector<Rgba> colours;
    std::vector<Translucent> translucent;
  };

  bool Stopped() const { return stop_ != nullptr && stop_->load(std::memory_order_relaxed); }

  const Mesh& MeshOf(const MeshPlacement& placement) const {
    return coarse_ ? unit_box_ : model_.meshes[placement.mesh];
  }

  ScreenTransform TransformOf(const MeshPlacement& placement) const {
    double inner[3][4];
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 3; ++c) inner[r][c] = placement.rows[r][c];
      inner[r][3] = placement.offset[r];
    }
    if (coarse_) {
      // The unit box stretched over the mesh's box.
      const Bounds& bounds = model_.meshes[placement.mesh].bounds;
      const Vec3 size = bounds.high - bounds.low;
      const Vec3 low = Placed(placement, bounds.low);
      const double sizes[3] = {size.x, size.y, size.z};
      const double lows[3] = {low.x, low.y, low.z};
      for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) inner[r][c] *= sizes[c];
        inner[r][3] = lows[r];
      }
    }
    ScreenTransform screen;
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 4; ++c) {
        screen.rows[r][c] = world_[r][0] * inner[0][c] + world_[r][1] * inner[1][c] + world_[r][2] * inner[2][c];
      }
      screen.rows[r][3] += world_[r][3];
    }
    return screen;
  }

  void SortIntoBands() {
    const int height = image_.height();
    bands_.resize(static_cast<std::size_t>((height + band_rows_ - 1) / band_rows_));
    for (std::size_t index = 0; index < model_.placements.size(); ++index) {
      const MeshPlacement& placement = model_.placements[index];
      const ScreenTransform screen = TransformOf(placement);
      const Bounds& box = MeshOf(placement).bounds;
      ScreenBox area{std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
      for (int i = 0; i < 8; ++i) {
        const MeshPoint corner{static_cast<float>((i & 1) ? box.high.x : box.low.x),
                               static_cast<float>((i & 2) ? box.high.y : box.low.y),
                               static_cast<float>((i & 4) ? box.high.z : box.low.z)};
        const ScreenPoint p = screen.Apply(corner);
        area = {std::min(area.left, p.x), std::max(area.right, p.x), std::min(area.top, p.y),
                std::max(area.bottom, p.y)};
      }
      // Written so that a NaN leaves the placement out.
      if (!(area.right >= 0 && area.left <= image_.width() && area.bottom >= 0 && area.top <= height)) continue;
      const int first = static_cast<int>(std::max(0.0, std::floor(area.top - 0.5)) / band_rows_);
      const int last = static_cast<int>(std::min(height - 1.0, std::ceil(area.bottom)) / band_rows_);
      for (int band = first; band <= last; ++band)
        bands_[static_cast<std::size_t>(band)].push_back(static_cast<std::uint32_t>(index));
    }
  }

  bool DrawBand(int band, Scratch& scratch) {
    const int top = band * band_rows_;
    const int bottom = std::min(image_.height(), top + band_rows_);
    scratch.depth.assign(static_cast<std::size_t>(image_.width()) * static_cast<std::size_t>(bottom - top),
                         std::numeric_limits<double>::infinity());
    scratch.translucent.clear();
    for (const std::uint32_t index : bands_[static_cast<std::size_t>(band)]) {
      if (Stopped()) return false;
      const MeshPlacement& placement = model_.placements[index];
      const Mesh& mesh = MeshOf(placement);
      const ScreenTransform screen = Prepare(placement, mesh, scratch);
      // The coarse picture's unit box has six faces of two triangles each.
      const unsigned shown_faces = coarse_ ? FacingBoxFaces(screen) : 0;
      // The box's faces are picked above; a one-sided face of a part shows its front alone.
      const double facing = coarse_ ? 0 : Facing(screen, placement.inverted);
      for (std::size_t i = 0; i < mesh.triangles.size(); ++i) {
        if (coarse_ && !(shown_faces >> (i / 2) & 1)) continue;
        const MeshTriangle& triangle = mesh.triangles[i];
        const ScreenPoint& a = scratch.points[triangle.corners[0]];
        const ScreenPoint& b = scratch.points[triangle.corners[1]];
        const ScreenPoint& c = scratch.points[triangle.corners[2]];
        const Rgba colour = scratch.colours[triangle.colour];
        const double sides = triangle.two_sided ? 0 : facing;
        if (colour.alpha == 255) {
          DrawTriangle(a, b, c, colour, sides, top, bottom, scratch.depth, false);
        } else {
          scratch.translucent.push_back({{a, b, c}, colour, sides, std::max({a.depth, b.depth, c.depth})});
        }
      }
    }
    if (!coarse_) {
      for (const std::uint32_t index : bands_[static_cast<std::size_t>(band)]) {
        if (Stopped()) return false;
        const MeshPlacement& placement = model_.placements[index];
        const Mesh& mesh = MeshOf(placement);
        if (mesh.edges.empty()) continue;
        Prepare(placement, mesh, scratch);
        for (const MeshEdge& edge : mesh.edges) {
          DrawSegment(scratch.points[edge.ends[0]], scratch.points[edge.ends[1]], scratch.colours[edge.colour], top,
                      bottom, scratch.depth);
        }
      }
    }
    // See-through faces last, the farthest first, each over what lies behind it; they hide
    // nothing, so the edges and faces behind them show through.
    std::stable_sort(scratch.translucent.begin(), scratch.translucent.end(),
                     [](const Translucent& a, const Translucent& b) { return a.farthest > b.farthest; });
    for (const Translucent& face : scratch.translucent) {
      DrawTriangle(face.corners[0], face.corners[1], face.corners[2], face.colour, face.facing, top, bottom,
                   scratch.depth, true);
    }
    return true;
  }

  // The faces of the unit box, as bits in UnitBox's order, that face the viewer: those whose
  // outside holds the direction towards the viewer, (0, 0, -1) on the picture, taken back into
  // the box's axes. The other three lie behind them.
  static unsigned FacingBoxFaces(const ScreenTransform& screen) {
    // The depth row of the inverse, times the determinant: the cofactors of the depth row.
    const Vec3 cofactors = DepthCofactors(screen);
    const double determinant = Determinant(screen);
    unsigned faces = 0;
    // Axis z is faces 0 and 1, y 2 and 3, x 4 and 5.
    for (int axis = 0; axis < 3; ++axis) {
      const double outwards = -(axis == 0 ? cofactors.x : axis == 1 ? cofactors.y : cofactors.z) * determinant;
      const int low_face = 2 * (2 - axis);
      if (outwards < 0) faces |= 1U << low_face;
      if (outwards > 0) faces |= 1U << (low_face + 1);
    }
    return faces;
  }

  // The sign a front face's area on the picture has against: the picture's rows and columns
  // run right and down, so a face seen counter-clockwise has a negative area, unless the
  // placement mirrors the mesh or inverts it.
  static double Facing(const ScreenTransform& screen, bool inverted) {
    return (Determinant(screen) < 0) != inverted ? -1 : 1;
  }

  static Vec3 DepthCofactors(const ScreenTransform& screen) {
    const auto& m = screen.rows;
    return Cross({m[0][0], m[0][1], m[0][2]}, {m[1][0], m[1][1], m[1][2]});
  }

  // Negative where the picture sees the mesh mirrored.
  static double Determinant(const ScreenTransform& screen) {
    const auto& m = screen.rows;
    return Dot({m[2][0], m[2][1], m[2][2]}, DepthCofactors(screen));
  }

  ScreenTransform Prepare(const MeshPlacement& placement, const Mesh& mesh, Scratch& scratch) const {
    const ScreenTransform screen = TransformOf(placement);
    scratch.points.resize(mesh.points.size());
    for (std::size_t i = 0; i < mesh.points.size(); ++i) scratch.points[i] = screen.Apply(mesh.points[i]);
    scratch.colours.resize(mesh.colours.size());
    for (std::size_t i = 0; i < mesh.colours.size(); ++i)
      scratch.colours[i] = Resolved(mesh.colours[i], placement.colour);
    return screen;
  }

  // A see-through face is laid over what it covers and leaves the depth as it was. A face of
  // FACING other than 0 is drawn only where its area's sign is against it: from the front.
  void DrawTriangle(const ScreenPoint& a, const ScreenPoint& b, const ScreenPoint& c, Rgba colour, double facing,
                    int band_top, int band_bottom, std::vector<double>& depth_buffer, bool see_through) {
    const double area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    // Written so that a NaN corner leaves the triangle out.
    if (!(area != 0 && std::isfinite(area))) return;
    if (facing != 0 && !(area * facing < 0)) return;
    const double low_x = std::min({a.x, b.x, c.x});
    const double high_x = std::max({a.x, b.x, c.x});
    const double low_y = std::min({a.y, b.y, c.y});
    const double high_y = std::max({a.y, b.y, c.y});
    if (!(high_x >= 0 && low_x <= image_.width() && high_y >= band_top && low_y <= band_bottom)) return;
    const int left = static_cast<int>(std::max(0.0, std::floor(low_x - 0.5)));
    const int right = static_cast<int>(std::min(image_.width() - 1.0, std::ceil(high_x - 0.5)));
    const int top = static_cast<int>(std::max<double>(band_top, std::floor(low_y - 0.5)));
    const int bottom = static_cast<int>(std::min(band_bottom - 1.0, std::ceil(high_y - 0.5)));
    if (left > right || top > bottom) return;

    // Both windings alike from here: a two-sided face is filled from either side.
    const double sign = area > 0 ? 1 : -1;
    const double inverse_area = 1 / (area * sign);
    // Most faces of a large model cover no pixel centre: their light is not worked out.
    std::optional<Rgba> shaded;
    // A pixel centre on the border of two see-through faces belongs to one of them, or it would
    // be laid over twice: to the face that lies to its right, or below it on a level border.
    const auto owns = [see_through, sign](double towards_x, double towards_y) {
      return !see_through || sign * towards_x > 0 || (sign * towards_x == 0 && sign * towards_y > 0);
    };
    const bool owns_a = owns(b.y - c.y, c.x - b.x);
    const bool owns_b = owns(c.y - a.y, a.x - c.x);
    const bool owns_c = owns(a.y - b.y, b.x - a.x);
    for (int y = top; y <= bottom; ++y) {
      const double py = y + 0.5;
      double* depths =
          depth_buffer.data() + static_cast<std::size_t>(y - band_top) * static_cast<std::size_t>(image_.width());
      for (int x = left; x <= right; ++x) {
        const double px = x + 0.5;
        const double wa = sign * ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px));
        const double wb = sign * ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px));
        const double wc = sign * ((a.x - px) * (b.y - py) - (a.y - py) * (b.x - px));
        if (wa < 0 || wb < 0 || wc < 0) continue;
        if ((wa == 0 && !owns_a) || (wb == 0 && !owns_b) || (wc == 0 && !owns_c)) continue;
        const double depth = (wa * a.depth + wb * b.depth + wc * c.depth) * inverse_area;
        if (!(depth < depths[x])) continue;
        if (!shaded) shaded = Shaded(colour, Light(a, b, c));
        if (see_through) {
          image_.Set(x, y, Over(*shaded, image_.At(x, y)));
        } else {
          depths[x] = depth;
          image_.Set(x, y, *shaded);
        }
      }
    }
  }

  // The light on a face: its normal from the picture's axes, with depth in pixels like x and y.
  double Light(const ScreenPoint& a, const ScreenPoint& b, const ScreenPoint& c) const {
    const Vec3 u{b.x - a.x, b.y - a.y, (b.depth - a.depth) * scale_};
    const Vec3 v{c.x - a.x, c.y - a.y, (c.depth - a.depth) * scale_};
    const Vec3 normal = Cross(u, v);
    const double length = std::sqrt(Dot(normal, normal));
    if (!(length > 0)) return kAmbient;
    // The side of the face that the viewer sees, whose normal points against the depth axis.
    const double towards_viewer = normal.z > 0 ? -1 : 1;
    return kAmbient + kDiffuse * std::max(0.0, towards_viewer * Dot(normal, light_) / length);
  }

  void DrawSegment(const ScreenPoint& a, const ScreenPoint& b, Rgba colour, int band_top, int band_bottom,
                   std::vector<double>& depth_buffer) {
    // Written so that a NaN end leaves the segment out.
    if (!(std::isfinite(b.x - a.x) && std::isfinite(b.y - a.y))) return;
    // The part of the segment over the band, a pixel wider on each side (Liang and Barsky).
    double from = 0;
    double to = 1;
    const auto clip = [&](double towards, double room) {
      if (towards == 0) return room >= 0;
      const double t = room / towards;
      if (towards < 0) {
        from = std::max(from, t);
      } else {
        to = std::min(to, t);
      }
      return true;
    };
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    if (!clip(-dx, a.x + 1) || !clip(dx, image_.width() + 1 - a.x) || !clip(-dy, a.y - band_top + 1) ||
        !clip(dy, band_bottom + 1 - a.y) || !(from <= to)) {
      return;
    }
    // The steps of the whole segment, so that its pixels do not depend on the bands.
    const double steps = std::ceil(std::max(std::abs(dx), std::abs(dy)));
    const double last = std::min(steps, std::ceil(to * steps));
    for (double step = std::max(0.0, std::floor(from * steps)); step <= last; ++step) {
      const double t = step / steps;
      const double fx = std::floor(a.x + dx * t);
      const double fy = std::floor(a.y + dy * t);
      if (!(fx >= 0 && fy >= band_top && fx < image_.width() && fy < band_bottom)) continue;
      const int x = static_cast<int>(fx);
      const int y = static_cast<int>(fy);
      const double depth = a.depth + (b.depth - a.depth) * t;
      double& kept = depth_buffer[static_cast<std::size_t>(y - band_top) * static_cast<std::size_t>(image_.width()) +
                                  static_cast<std::size_t>(x)];
      if (depth > kept + slack_) continue;
      kept = std::min(kept, depth);
      image_.Set(x, y, colour.alpha == 255 ? colour : Over(colour, image_.At(x, y)));
    }
  }

  static Rgba Shaded(Rgba colour, double light) {
    const auto channel = [light](std::uint8_t value) {
      return static_cast<std::uint8_t>(std::min(255.0, std::round(value * light)));
    };
    return {channel(colour.red), channel(colour.green), channel(colour.blue), colour.alpha};
  }

  // The colour laid over what is drawn already, which may be the clear background.
  static Rgba Over(Rgba top, Rgba below) {
    const double alpha = top.alpha / 255.0;
    const double below_alpha = below.alpha / 255.0 * (1 - alpha);
    const double total = alpha + below_alpha;
    if (total == 0) return below;
    const auto channel = [&](std::uint8_t over, std::uint8_t under) {
      return static_cast<std::uint8_t>(std::round((over * alpha + under * below_alpha) / total));
    };
    return {channel(top.red, below.red), channel(top.green, below.green), channel(top.blue, below.blue),
            static_cast<std::uint8_t>(std::round(255 * total))};
  }

  const FlatModel& model_;
  const bool coarse_;
  const StopFlag* stop_;
  const Mesh unit_box_ = UnitBox();
  RgbaImage image_;
  const double slack_;
  const double scale_;
  Vec3 light_;
  // World point to screen x, y, depth.
  double world_[3][4];
  int band_rows_ = kMostBandRows;
  std::vector<std::vector<std::uint32_t>> bands_;
};

}  // namespace

std::optional<RgbaImage> DrawFlatModel(const FlatModel& model, const Camera& camera, int width, int height,
                                       const DrawOptions& options) {
  return Rasteriser(model, camera, width, height, options).Run(options.threads);
}

}  // namespace kelvaro
