#include "preview/camera.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace kelvaro {
namespace {

// The share of the picture's width and height left free on each side of the model.
constexpr double kMargin = 0.05;

Vec3 Normalised(Vec3 v) {
  const double length = std::sqrt(Dot(v, v));
  return length > 0 ? (1 / length) * v : v;
}

}  // namespace

Camera::Camera(const FlatModel& model, const ViewAngles& view, int width, int height)
    : half_width_(width / 2.0), half_height_(height / 2.0) {
  const double latitude = view.latitude * std::numbers::pi / 180;
  const double longitude = view.longitude * std::numbers::pi / 180;
  towards_viewer_ = {std::cos(latitude) * std::sin(longitude), -std::sin(latitude),
                     -std::cos(latitude) * std::cos(longitude)};
  const Vec3 forward = -1 * towards_viewer_;
  // Straight above or below the model, "up" on the picture is the far side (+z).
  const Vec3 world_up = std::abs(std::cos(latitude)) < 1e-9 ? Vec3{0, 0, 1} : Vec3{0, -1, 0};
  right_ = Normalised(Cross(forward, world_up));
  up_ = Cross(right_, forward);

  double low_x = std::numeric_limits<double>::max();
  double low_y = low_x;
  double high_x = -low_x;
  double high_y = -low_x;
  const auto extend = [&](Vec3 p) {
    const double x = Dot(p, right_);
    const double y = Dot(p, up_);
    low_x = std::min(low_x, x);
    high_x = std::max(high_x, x);
    low_y = std::min(low_y, y);
    high_y = std::max(high_y, y);
  };
  // Each placement by the corners of its mesh's box: exact for boxes, a little wide for
  // round parts, and one pass over the placements, not over their faces.
  for (const MeshPlacement& placement : model.placements) {
    const Bounds& bounds = model.meshes[placement.mesh].bounds;
    for (int i = 0; i < 8; ++i) {
      const Vec3 corner{(i & 1) ? bounds.high.x : bounds.low.x, (i & 2) ? bounds.high.y : bounds.low.y,
                        (i & 4) ? bounds.high.z : bounds.low.z};
      extend(Placed(placement, corner));
    }
  }
  if (low_x > high_x) return;
  centre_x_ = (low_x + high_x) / 2;
  centre_y_ = (low_y + high_y) / 2;
  const double free = 1 - 2 * kMargin;
  const double span_x = std::max(high_x - low_x, 1e-9);
  const double span_y = std::max(high_y - low_y, 1e-9);
  scale_ = std::min(width * free / span_x, height * free / span_y) * view.zoom;
}

ScreenPoint Camera::Project(Vec3 point) const {
  return {half_width_ + (Dot(point, right_) - centre_x_) * scale_,
          half_height_ - (Dot(point, up_) - centre_y_) * scale_, -Dot(point, towards_viewer_)};
}

}  // namespace kelvaro
