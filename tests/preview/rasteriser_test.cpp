/*
 * Flattens small models, fits a Camera to them, draws them with DrawFlatModel and checks the
 * pixels. Most models are a few boxes, written by the Boxes helper or straight into a TinyLibrary,
 * which has to be filled before its loader is made. The tests find the pixel for a point in the
 * model by projecting it with the camera used for drawing, so they do not depend on the scale the
 * camera picks. Colours are mostly compared by which channel prevails, because shading changes a
 * face's brightness; edges are compared exactly.
 */
#include "preview/rasteriser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "preview/model_picture.h"
#include "preview/tiny_library.h"
#include "preview/world_shapes.h"

namespace kelvaro {
namespace {

using testing::BoxFaces;
using testing::TinyLibrary;

constexpr int kWidth = 160;
constexpr int kHeight = 120;

// The background has alpha 0, so a translucent pixel counts as covered too.
bool Covered(const RgbaImage& image, int x, int y) { return image.At(x, y).alpha != 0; }

struct Point2 {
  double x;
  double y;
};

// The convex hull of the points, counter-clockwise in picture coordinates (y down).
std::vector<Point2> ConvexHull(std::vector<Point2> points) {
  // The hull is built in two passes along x, which needs the points sorted by x and, where x is
  // equal, by y.
  std::sort(points.begin(), points.end(), [](Point2 a, Point2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  // The sign tells to which side the path o, a, b bends: (0,0), (1,0), (1,1) gives 1. Points where
  // it is zero or negative are dropped, which also removes duplicates and points in the middle of
  // a side.
  const auto turn = [](Point2 o, Point2 a, Point2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
  std::vector<Point2> hull(2 * points.size());
  std::size_t k = 0;
  // The first pass runs from the leftmost to the rightmost point and builds one side of the hull.
  for (std::size_t i = 0; i < points.size(); ++i) {
    while (k >= 2 && turn(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  // The second pass goes back along the other side. Its limit, lower, is fixed before the loop
  // starts, so it cannot take away points of the first pass.
  for (std::size_t i = points.size() - 1, lower = k + 1; i > 0; --i) {
    while (k >= lower && turn(hull[k - 2], hull[k - 1], points[i - 1]) <= 0) --k;
    hull[k++] = points[i - 1];
  }
  // The second pass ends at the starting point, which is then in the list twice; the last copy is
  // cut off.
  hull.resize(k - 1);
  return hull;
}

// Signed distance of the point inside the hull: positive inside, negative outside.
double InsideDistance(const std::vector<Point2>& hull, Point2 p) {
  // The smallest distance to the line through any side decides. In a square from (0,0) to (10,10)
  // the point (3,5) is 5 from the top and 3 from the left, which gives 3. The sign relies on the
  // order in which ConvexHull returns the corners. Outside, beyond a corner, the value is not the
  // true distance, but it is still negative.
  double distance = 1e9;
  for (std::size_t i = 0; i < hull.size(); ++i) {
    const Point2 a = hull[i];
    const Point2 b = hull[(i + 1) % hull.size()];
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    distance = std::min(distance, ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x)) / length);
  }
  return distance;
}

// A direct colour code 0x2RRGGBB.
std::string DirectColour(Rgba colour) {
  // The longest text is "0x2" with six digits and the closing zero, ten characters. Alpha is left
  // out, so {200, 0, 0, 255} becomes 0x2C80000.
  char code[16];
  std::snprintf(code, sizeof code, "0x2%02X%02X%02X", colour.red, colour.green, colour.blue);
  return code;
}

// One placement of a box part in the colour; a second box part, when given, placed after it.
struct Boxes {
  explicit Boxes(Vec3 low, Vec3 high, Rgba colour) { Add(low, high, colour); }
  explicit Boxes(Vec3 low, Vec3 high, const char* colour_code) { Add(low, high, colour_code); }

  void Add(Vec3 low, Vec3 high, Rgba colour) { Add(low, high, DirectColour(colour)); }

  void Add(Vec3 low, Vec3 high, const std::string& colour_code) {
    // The length of the model text makes the name unique, as each Add lengthens it: the first box
    // is box0.dat. The corners go into the part file itself, and the placement leaves them where
    // they are.
    const std::string name = "box" + std::to_string(model.size()) + ".dat";
    library.Add("parts/" + name, BoxFaces(low.x, low.y, low.z, high.x, high.y, high.z));
    model += "1 " + colour_code + " 0 0 0 1 0 0 0 1 0 0 0 1 " + name + "\n";
  }

  // The loader is made here, after the Add calls, so that it indexes all boxes added so far. It is
  // gone when the function returns, so the flat model has to be usable without it.
  FlatModel Flat() const {
    const ModelLoader loader(library.Folder());
    return *FlattenModel(ReadModelSections(model), loader);
  }

  TinyLibrary library;
  std::string model;
};

TEST(Rasteriser, OneBoxCoversExactlyItsProjectedOutline) {
  const Vec3 low{-30, -24, -10};
  const Vec3 high{30, 0, 50};
  const FlatModel box = Boxes(low, high, {200, 0, 0, 255}).Flat();
  const Camera camera(box, ViewAngles{}, kWidth, kHeight);
  const RgbaImage image = *DrawFlatModel(box, camera, kWidth, kHeight);

  std::vector<Point2> corners;
  // The three bits of i choose low or high for x, y and z: i = 5 is the corner with high x, low y
  // and high z.
  for (int i = 0; i < 8; ++i) {
    const ScreenPoint p =
        camera.Project({(i & 1) ? high.x : low.x, (i & 2) ? high.y : low.y, (i & 4) ? high.z : low.z});
    corners.push_back({p.x, p.y});
  }
  const std::vector<Point2> outline = ConvexHull(corners);
  int covered = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // A pixel belongs to the box if its centre lies inside the outline, hence the 0.5.
      const double inside = InsideDistance(outline, {x + 0.5, y + 0.5});
      if (std::abs(inside) < 1e-6) continue;  // a centre on the outline may go either way
      EXPECT_EQ(Covered(image, x, y), inside > 0) << "pixel " << x << "," << y;
      covered += Covered(image, x, y) ? 1 : 0;
    }
  }
  // A quarter of 160 x 120 is 4,800 pixels; a box drawn correctly but far too small would fail
  // here.
  EXPECT_GT(covered, kWidth * kHeight / 4) << "fitted to the picture";
}

TEST(Rasteriser, TheNearerOfTwoBoxesHidesTheOtherWhateverTheOrder) {
  const Rgba red{200, 0, 0, 255};
  const Rgba blue{0, 0, 200, 255};
  // From the front (-z), the red box stands before the larger blue one.
  Boxes near_first({-10, -10, -40}, {10, 10, -20}, red);
  near_first.Add({-20, -20, 0}, {20, 20, 20}, blue);
  Boxes far_first({-20, -20, 0}, {20, 20, 20}, blue);
  far_first.Add({-10, -10, -40}, {10, 10, -20}, red);

  for (const Boxes* boxes : {&near_first, &far_first}) {
    const FlatModel model = boxes->Flat();
    const Camera camera(model, ViewAngles{0, 0, 1}, kWidth, kHeight);
    const RgbaImage image = *DrawFlatModel(model, camera, kWidth, kHeight);
    // The origin projects into the middle of both boxes, where red has to win. The point at -18,
    // -18 lies on the front face of the blue box and outside the red one, which ends at -10.
    const ScreenPoint centre = camera.Project({0, 0, 0});
    const ScreenPoint corner = camera.Project({-18, -18, 0});
    const Rgba middle = image.At(static_cast<int>(centre.x), static_cast<int>(centre.y));
    const Rgba rim = image.At(static_cast<int>(corner.x), static_cast<int>(corner.y));
    // A channel that is 0 in the box's colour stays 0 under shading, so a trace of the other box
    // would show.
    EXPECT_GT(middle.red, 0);
    EXPECT_EQ(middle.blue, 0);
    EXPECT_GT(rim.blue, 0);
    EXPECT_EQ(rim.red, 0);
  }
}

TEST(Rasteriser, ATranslucentFaceShowsWhatLiesBehindIt) {
  // From the front (-z), a box in Trans Red (36) before a blue one, the other way round, and alone.
  const Rgba blue{0, 0, 200, 255};
  Boxes near_first({-10, -10, -40}, {10, 10, -20}, "36");
  near_first.Add({-20, -20, 0}, {20, 20, 20}, blue);
  Boxes far_first({-20, -20, 0}, {20, 20, 20}, blue);
  far_first.Add({-10, -10, -40}, {10, 10, -20}, "36");
  for (const Boxes* boxes : {&near_first, &far_first}) {
    const FlatModel model = boxes->Flat();
    const Camera camera(model, ViewAngles{0, 0, 1}, kWidth, kHeight);
    const RgbaImage image = *DrawFlatModel(model, camera, kWidth, kHeight);
    const ScreenPoint centre = camera.Project({0, 0, 0});
    const Rgba middle = image.At(static_cast<int>(centre.x), static_cast<int>(centre.y));
    EXPECT_GT(middle.red, 60) << "the red box";
    EXPECT_GT(middle.blue, 40) << "the blue box through it";
    // The opaque blue box lies behind, so the blended pixel has to be opaque as well.
    EXPECT_EQ(middle.alpha, 255);
  }
  // With nothing behind the box, the picture's own alpha shows how its faces add up. Two layers of
  // alpha 128 blended over each other give about 128 + 128 x 127 / 255, or 192, which lies between
  // the two limits below.
  const FlatModel alone = Boxes({-10, -10, -10}, {10, 10, 10}, "36").Flat();
  const Camera camera(alone, ViewAngles{}, kWidth, kHeight);
  const Rgba middle = DrawFlatModel(alone, camera, kWidth, kHeight)->At(kWidth / 2, kHeight / 2);
  EXPECT_GT(middle.alpha, 128) << "a front and a back face over the clear background";
  EXPECT_LT(middle.alpha, 255);
  EXPECT_GT(middle.red, 4 * middle.green);
}

TEST(Rasteriser, DrawsEveryFaceOfAPartOfManyFaces) {
  // Twenty boxes in one part: 240 triangles in one mesh.
  TinyLibrary library;
  std::string part;
  // Box i runs from 20i to 20i + 10 in x, so there is a gap of 10 between neighbours and one box
  // cannot cover for the next.
  for (int i = 0; i < 20; ++i) part += BoxFaces(i * 20, 0, 0, i * 20 + 10, 10, 10);
  library.Add("parts/row.dat", part);
  const ModelLoader loader(library.Folder());
  const FlatModel flat = *FlattenModel(ReadModelSections("1 4 0 0 0 1 0 0 0 1 0 0 0 1 row.dat\n"), loader);
  const Camera camera(flat, ViewAngles{0, 0, 1}, kWidth, kHeight);
  const RgbaImage image = *DrawFlatModel(flat, camera, kWidth, kHeight);
  for (int i = 0; i < 20; ++i) {
    // The middle of the box's front face: for i = 3 that is x = 65, y = 5, z = 0.
    const ScreenPoint middle = camera.Project({i * 20 + 5.0, 5, 0});
    EXPECT_TRUE(Covered(image, static_cast<int>(middle.x), static_cast<int>(middle.y))) << "box " << i;
  }
}

TEST(Rasteriser, DrawsEdgesOfAnyLength) {
  // A stud's edge on a large plate spans a pixel or two; it is drawn all the same.
  TinyLibrary library;
  // The edge is one unit long and lies on the plate's upper face, y = 0, since LDraw's y axis
  // points down.
  library.Add("parts/plate.dat", BoxFaces(-80, 0, -80, 80, 8, 80) + "2 0 -0.5 0 0 0.5 0 0\n");
  const ModelLoader loader(library.Folder());
  const FlatModel flat = *FlattenModel(ReadModelSections("1 15 0 0 0 1 0 0 0 1 0 0 0 1 plate.dat\n"), loader);
  const Camera camera(flat, ViewAngles{}, kWidth, kHeight);
  const ScreenPoint from = camera.Project({-0.5, 0, 0});
  const ScreenPoint to = camera.Project({0.5, 0, 0});
  // Checks the test itself: if the edge became longer than two pixels, it would no longer stand
  // for the short ones.
  ASSERT_LT(std::hypot(to.x - from.x, to.y - from.y), 2.0);
  const RgbaImage image = *DrawFlatModel(flat, camera, kWidth, kHeight);
  const ScreenPoint middle = camera.Project({0, 0, 0});
  // The colour has to match exactly, as edges are drawn without shading.
  EXPECT_EQ(image.At(static_cast<int>(middle.x), static_cast<int>(middle.y)), loader.Colours().Pair(0).face);
}

TEST(Rasteriser, DrawsVisibleEdgesAndHidesTheOthers) {
  TinyLibrary library;
  // A cube with its twelve edges in black.
  std::string text = BoxFaces(-10, -10, -10, 10, 10, 10);
  for (int i = 0; i < 8; ++i) {
    for (int bit = 1; bit < 8; bit <<= 1) {
      // Flipping one bit of a corner's number leads to its neighbour along one axis. Starting just
      // from corners where the bit is clear gives each edge once: corner 0 has three, corner 3 has
      // one, to 7, and together they are twelve.
      if (i & bit) continue;
      const auto corner = [](int c) {
        return std::to_string((c & 1) ? 10 : -10) + " " + std::to_string((c & 2) ? 10 : -10) + " " +
               std::to_string((c & 4) ? 10 : -10);
      };
      text += "2 0 " + corner(i) + " " + corner(i | bit) + "\n";
    }
  }
  library.Add("parts/cube.dat", text);
  const ModelLoader loader(library.Folder());
  const FlatModel flat = *FlattenModel(ReadModelSections("1 15 0 0 0 1 0 0 0 1 0 0 0 1 cube.dat\n"), loader);
  ASSERT_EQ(testing::WorldSegments(flat).size(), 12u);
  const Camera camera(flat, ViewAngles{}, kWidth, kHeight);
  const RgbaImage image = *DrawFlatModel(flat, camera, kWidth, kHeight);
  const Rgba edge = loader.Colours().Pair(0).face;
  const auto at = [&](Vec3 point) {
    const ScreenPoint p = camera.Project(point);
    return image.At(static_cast<int>(p.x), static_cast<int>(p.y));
  };
  // From (+x, -y, -z) the edges through (10, -10, -10) face the viewer and those through
  // (-10, 10, 10) are hidden; their middles do not fall on other edges.
  for (const Vec3 visible : {Vec3{10, -10, 0}, Vec3{0, -10, -10}, Vec3{10, 0, -10}}) {
    EXPECT_EQ(at(visible), edge) << visible.x << "," << visible.y << "," << visible.z;
  }
  // These pixels are covered by the cube's faces in colour 15, so an edge showing through would be
  // noticed.
  for (const Vec3 hidden : {Vec3{-10, 10, 0}, Vec3{0, 10, 10}, Vec3{-10, 0, 10}}) {
    EXPECT_NE(at(hidden), edge) << hidden.x << "," << hidden.y << "," << hidden.z;
  }
}

TEST(Rasteriser, Colour16TakesTheParentsColour) {
  TinyLibrary library;
  library.Add("parts/box.dat", BoxFaces(-10, 0, -10, 10, 24, 10));
  const ModelLoader loader(library.Folder());
  const ModelPicture picture =
      DrawModel("1 1 0 0 0 1 0 0 0 1 0 0 0 1 box.dat\n", loader, ViewAngles{}, kWidth, kHeight);
  // The box's faces are in 16, so they have to take colour 1 from the line that places them.
  const Rgba blue = loader.Colours().Pair(1).face;
  int covered = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const Rgba pixel = picture.image.At(x, y);
      if (pixel.alpha == 0) continue;
      ++covered;
      // Shading scales the channels alike.
      EXPECT_NEAR(pixel.red * blue.blue, pixel.blue * blue.red, blue.blue) << x << "," << y;
      EXPECT_NEAR(pixel.green * blue.blue, pixel.blue * blue.green, blue.blue) << x << "," << y;
    }
  }
  EXPECT_GT(covered, 0);
  const Rgba middle = picture.image.At(kWidth / 2, kHeight / 2);
  EXPECT_GT(middle.blue, middle.green);
}

}  // namespace
}  // namespace kelvaro

namespace kelvaro {
namespace {

TEST(Rasteriser, DrawsTheSamePictureWithAnyNumberOfThreadsAndStopsAtTheFlag) {
  TinyLibrary library;
  library.Add("parts/box.dat", BoxFaces(-10, 0, -10, 10, 24, 10) + "2 24 -10 0 -10 10 0 -10\n");
  std::string model;
  for (int i = 0; i < 40; ++i) {
    // Seven boxes to a layer, each layer 24 higher, with changing colour and depth so that they
    // hide parts of each other. Number 23 has colour 8 and stands at x = 50, y = -72, z = 40.
    model += "1 " + std::to_string(i % 15) + " " + std::to_string(i % 7 * 25) + " " + std::to_string(i / 7 * -24) +
             " " + std::to_string(i % 3 * 20) + " 1 0 0 0 1 0 0 0 1 box.dat\n";
  }
  const ModelLoader loader(library.Folder());
  const FlatModel flat = *FlattenModel(ReadModelSections(model), loader);
  const Camera camera(flat, ViewAngles{}, kWidth, kHeight);
  // The options are coarse, stop flag and number of threads. The picture made by one thread is the
  // measure for the others.
  const RgbaImage one = *DrawFlatModel(flat, camera, kWidth, kHeight, {false, nullptr, 1});
  for (const int threads : {2, 5, 8}) {
    const RgbaImage many = *DrawFlatModel(flat, camera, kWidth, kHeight, {false, nullptr, threads});
    // All 76,800 bytes have to agree, so neither the split of the work nor the order in which
    // threads finish may show in the picture.
    EXPECT_TRUE(std::equal(one.Bytes(), one.Bytes() + kWidth * kHeight * 4, many.Bytes())) << threads << " threads";
  }
  // The flag is set before drawing starts, and the result is then empty rather than a half-drawn
  // picture.
  const StopFlag stop{true};
  EXPECT_FALSE(DrawFlatModel(flat, camera, kWidth, kHeight, {false, &stop, 0}).has_value());
}

TEST(Rasteriser, ACoarsePictureDrawsEachPlacementAsItsBox) {
  // A rotated wedge: its coarse picture is the box around it, in the placement's colour.
  TinyLibrary library;
  library.Add("parts/wedge.dat", "3 16 0 0 0 20 0 0 0 -20 0\n3 16 0 0 0 20 0 0 0 0 20\n");
  const ModelLoader loader(library.Folder());
  // The matrix turns the wedge a quarter about the y axis: x becomes the old z, and z the old x
  // negated. The box thus has to be turned along with the part.
  const FlatModel flat = *FlattenModel(ReadModelSections("1 1 0 0 0 0 0 1 0 1 0 -1 0 0 wedge.dat\n"), loader);
  const Camera camera(flat, ViewAngles{}, kWidth, kHeight);
  const RgbaImage full = *DrawFlatModel(flat, camera, kWidth, kHeight);
  const RgbaImage coarse = *DrawFlatModel(flat, camera, kWidth, kHeight, {true, nullptr, 0});
  int full_covered = 0;
  int coarse_covered = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      full_covered += Covered(full, x, y) ? 1 : 0;
      coarse_covered += Covered(coarse, x, y) ? 1 : 0;
      // The box encloses the part, so a pixel covered in the full picture has to be covered in the
      // coarse one too.
      EXPECT_TRUE(!Covered(full, x, y) || Covered(coarse, x, y)) << x << "," << y;
    }
  }
  // The wedge is two triangles on two sides of its box, so the box has to cover clearly more, here
  // by at least half.
  EXPECT_GT(coarse_covered, full_covered * 3 / 2);
  const Rgba middle = coarse.At(kWidth / 2, kHeight / 2);
  EXPECT_GT(middle.blue, middle.red) << "in the placement's blue";
}

TEST(Rasteriser, ACoarsePictureShowsTheBoxFacesThatFaceTheViewer) {
  // From the front, a long red bar through a wide blue slab: the bar's near end hides the
  // slab, though its far end lies behind the slab's far face: as placed, mirrored, and turned
  // end over end.
  for (const char* matrix : {"1 0 0 0 1 0 0 0 1", "-1 0 0 0 1 0 0 0 1", "0 -1 0 1 0 0 0 0 -1"}) {
    TinyLibrary library;
    // The bar reaches from -50 to 50 in z and the slab from -10 to 10. Drawing the bar's far end
    // instead of its near one would put it behind the slab, and the middle would turn blue.
    library.Add("parts/bar.dat", BoxFaces(-5, -5, -50, 5, 5, 50));
    library.Add("parts/slab.dat", BoxFaces(-20, -20, -10, 20, 20, 10));
    const ModelLoader loader(library.Folder());
    // The second and third matrices have determinant -1 and so reverse the order of a face's
    // corners. Choosing the faces towards the viewer by that order alone would pick the wrong
    // ones.
    const std::string bar = std::string("1 4 0 0 0 ") + matrix + " bar.dat\n";
    const FlatModel flat = *FlattenModel(ReadModelSections(bar + "1 1 0 0 0 1 0 0 0 1 0 0 0 1 slab.dat\n"), loader);
    const ViewAngles front{0, 0, 1};
    const Camera camera(flat, front, kWidth, kHeight);
    const ScreenPoint centre = camera.Project({0, 0, 0});
    // The full picture is held to the same result, so the coarse one is checked against what the
    // model really shows.
    for (const bool coarse : {false, true}) {
      const RgbaImage image = *DrawFlatModel(flat, camera, kWidth, kHeight, {coarse, nullptr, 0});
      const Rgba middle = image.At(static_cast<int>(centre.x), static_cast<int>(centre.y));
      EXPECT_GT(middle.red, middle.blue) << matrix << (coarse ? " coarse" : " full");
    }
  }
}

}  // namespace
}  // namespace kelvaro
