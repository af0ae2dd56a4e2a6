/*
 * Projects triangles and edge segments through a camera and paints them into an image, with a
 * depth per pixel deciding what stays visible. DrawFlatModel draws all triangles before the first
 * segment, because a segment is tested against the depths the faces have left. Smaller depths are
 * nearer. The finished image is moved out at the end, after which the rasteriser has nothing left
 * to draw on.
 */
#include "preview/rasteriser.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace kelvaro {
namespace {

constexpr Rgba kBackground{255, 255, 255, 0};
constexpr double kAmbient = 0.45;
constexpr double kDiffuse = 0.55;
// Shorter edges are left out: on a model drawn that small they would only darken its faces.
constexpr double kShortestEdgePixels = 4;
// Edges lie on their faces: they pass the depth test within this many pixels' worth of depth.
constexpr double kEdgeDepthSlackPixels = 2;

class Rasteriser {
 public:
  Rasteriser(const Camera& camera, int width, int height)
      : camera_(camera),
        image_(width, height, kBackground),
        depth_(static_cast<std::size_t>(width) * height, std::numeric_limits<double>::infinity()) {
    // The light is built from the camera's own axes, so it turns with the viewer. It is scaled to
    // length 1 so that DrawTriangle need only divide by the normal's length to get a cosine.
    const Vec3 light = camera.TowardsViewer() + 0.6 * camera.Up() - 0.4 * camera.Right();
    light_ = (1 / std::sqrt(Dot(light, light))) * light;
  }

  void DrawTriangle(const Triangle& triangle) {
    const Vec3 normal = Cross(triangle.corners[1] - triangle.corners[0], triangle.corners[2] - triangle.corners[0]);
    const double normal_length = std::sqrt(Dot(normal, normal));
    // Corners on one line or in one point have no normal, and the division below would fail.
    if (normal_length == 0) return;
    // The absolute value lights both sides of a face alike. The factor runs from 0.45 to 1: a
    // cosine of 0.5 gives 0.725, which turns a channel of 200 into 145.
    const double light = kAmbient + kDiffuse * std::abs(Dot(normal, light_)) / normal_length;
    const Rgba colour = Shaded(triangle.colour, light);

    const ScreenPoint a = camera_.Project(triangle.corners[0]);
    const ScreenPoint b = camera_.Project(triangle.corners[1]);
    const ScreenPoint c = camera_.Project(triangle.corners[2]);
    // Twice the signed area on the screen. It is zero for a face seen edge-on, which covers no
    // pixels and could not serve as the divisor for the depth.
    double area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (area == 0) return;
    // Both windings alike: faces are drawn from both sides.
    const double sign = area > 0 ? 1 : -1;
    area *= sign;

    // The box is clipped to the image and may be a pixel too wide, since the weights decide in the
    // end. Corners from x = 10.2 to 12.4 give columns 9 to 12, whose centres are 9.5 to 12.5.
    const int left = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}) - 0.5)));
    const int right = std::min(image_.width() - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}) - 0.5)));
    const int top = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}) - 0.5)));
    const int bottom = std::min(image_.height() - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}) - 0.5)));
    for (int y = top; y <= bottom; ++y) {
      const double py = y + 0.5;
      for (int x = left; x <= right; ++x) {
        const double px = x + 0.5;
        const double wa = sign * ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px));
        const double wb = sign * ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px));
        const double wc = sign * ((a.x - px) * (b.y - py) - (a.y - py) * (b.x - px));
        // Each weight belongs to the corner opposite its edge, and the three add up to the area. A
        // zero weight is a point on the border and counts as inside.
        if (wa < 0 || wb < 0 || wc < 0) continue;
        const double depth = (wa * a.depth + wb * b.depth + wc * c.depth) / area;
        double& kept = depth_[Index(x, y)];
        // At equal depth the triangle drawn first keeps the pixel.
        if (depth >= kept) continue;
        kept = depth;
        image_.Set(x, y, colour);
      }
    }
  }

  void DrawSegment(const Segment& segment) {
    const ScreenPoint a = camera_.Project(segment.ends[0]);
    const ScreenPoint b = camera_.Project(segment.ends[1]);
    if (std::max(std::abs(b.x - a.x), std::abs(b.y - a.y)) < kShortestEdgePixels) return;
    // The slack is turned from pixels into depth units: 0.5 at a scale of 4. The lower bound keeps
    // a zero scale from dividing by zero.
    const double slack = kEdgeDepthSlackPixels / std::max(camera_.Scale(), 1e-9);
    // One step per pixel along the longer direction leaves no gaps in the line.
    const int steps = std::max(1, static_cast<int>(std::ceil(std::max(std::abs(b.x - a.x), std::abs(b.y - a.y)))));
    for (int step = 0; step <= steps; ++step) {
      const double t = static_cast<double>(step) / steps;
      const int x = static_cast<int>(std::floor(a.x + (b.x - a.x) * t));
      const int y = static_cast<int>(std::floor(a.y + (b.y - a.y) * t));
      if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) continue;
      const double depth = a.depth + (b.depth - a.depth) * t;
      double& kept = depth_[Index(x, y)];
      if (depth > kept + slack) continue;
      // An edge accepted from slightly behind its face must not push the stored depth back, or
      // later segments could show through.
      kept = std::min(kept, depth);
      image_.Set(x, y, segment.colour);
    }
  }

  RgbaImage Take() { return std::move(image_); }

 private:
  static Rgba Shaded(Rgba colour, double light) {
    const auto channel = [light](std::uint8_t value) {
      return static_cast<std::uint8_t>(std::min(255.0, std::round(value * light)));
    };
    // The result is opaque whatever the alpha of the given colour, which sets drawn pixels apart
    // from the background.
    return {channel(colour.red), channel(colour.green), channel(colour.blue), 255};
  }

  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * image_.width() + x; }

  const Camera& camera_;
  RgbaImage image_;
  // Nearest depth drawn so far per pixel, indexed like the image; infinity lets the first face
  // through.
  std::vector<double> depth_;
  Vec3 light_;
};

}  // namespace

RgbaImage DrawFlatModel(const FlatModel& model, const Camera& camera, int width, int height) {
  Rasteriser rasteriser(camera, width, height);
  for (const Triangle& triangle : model.triangles) rasteriser.DrawTriangle(triangle);
  for (const Segment& segment : model.segments) rasteriser.DrawSegment(segment);
  return rasteriser.Take();
}

}  // namespace kelvaro
