#include "preview/camera.h"

#include <gtest/gtest.h>

namespace kelvaro {
namespace {

FlatModel TwoPoints(Vec3 a, Vec3 b) {
  const ColourTable colours;
  MeshBuilder mesh(colours);
  mesh.AddEdge(a, b, 16);
  FlatModel model;
  model.meshes.push_back(mesh.Take());
  model.placements.push_back({{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {0, 0, 0}, 0, {}});
  return model;
}

TEST(PreviewCamera, LooksFromLDrawsUsualDirectionByDefault) {
  const Camera camera(TwoPoints({0, 0, 0}, {1, 1, 1}), ViewAngles{}, 100, 100);
  EXPECT_NEAR(camera.TowardsViewer().x, 0.612, 0.001);
  EXPECT_NEAR(camera.TowardsViewer().y, -0.5, 0.001);
  EXPECT_NEAR(camera.TowardsViewer().z, -0.612, 0.001);
  // -y is up on the picture, and from the front right +x runs to the right.
  EXPECT_LT(camera.Project({0, -1, 0}).y, camera.Project({0, 0, 0}).y);
  EXPECT_GT(camera.Project({1, 0, 0}).x, camera.Project({0, 0, 0}).x);
  EXPECT_LT(camera.Project(camera.TowardsViewer()).depth, camera.Project({0, 0, 0}).depth);
}

TEST(PreviewCamera, FitsTheModelIntoThePictureAndZooms) {
  // From the front, a segment 100 wide and 50 high in a 200 x 200 picture: the width rules.
  const FlatModel model = TwoPoints({-50, 0, 0}, {50, -50, 0});
  const Camera front(model, ViewAngles{0, 0, 1}, 200, 200);
  const ScreenPoint left = front.Project({-50, 0, 0});
  const ScreenPoint right = front.Project({50, -50, 0});
  EXPECT_NEAR(left.x, 10, 1e-9);
  EXPECT_NEAR(right.x, 190, 1e-9);
  EXPECT_NEAR((left.y + right.y) / 2, 100, 1e-9) << "centred";
  const Camera zoomed(model, ViewAngles{0, 0, 2}, 200, 200);
  EXPECT_NEAR(zoomed.Project({50, -50, 0}).x - zoomed.Project({-50, 0, 0}).x, 360, 1e-9);
}

}  // namespace
}  // namespace kelvaro
