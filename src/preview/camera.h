#pragma once

#include <vector>

#include "preview/flattener.h"
#include "preview/geometry.h"

namespace kelvaro {

/// Where the viewer stands: latitude and longitude in degrees around the model's centre, and a
/// zoom factor over the fitted size. The default is LDraw's usual view, from the direction
/// (0.612, -0.5, -0.612).
struct ViewAngles {
  double latitude = 30;
  double longitude = 45;
  double zoom = 1;
};

/// A point on the picture: x to the right and y down in pixels, depth growing away from the viewer.
struct ScreenPoint {
  double x = 0;
  double y = 0;
  double depth = 0;
};

/// An orthographic camera that fits a model into a picture, leaving a small margin.
class Camera {
 public:
  Camera(const FlatModel& model, const ViewAngles& view, int width, int height);

  ScreenPoint Project(Vec3 point) const;
  /// The direction from the model towards the viewer.
  Vec3 TowardsViewer() const { return towards_viewer_; }
  /// The world directions that point right and up on the picture.
  Vec3 Right() const { return right_; }
  Vec3 Up() const { return up_; }
  /// Pixels per LDraw unit.
  double Scale() const { return scale_; }

 private:
  Vec3 towards_viewer_;
  Vec3 right_;
  Vec3 up_;
  double scale_ = 1;
  double centre_x_ = 0;
  double centre_y_ = 0;
  double half_width_ = 0;
  double half_height_ = 0;
};

}  // namespace kelvaro
