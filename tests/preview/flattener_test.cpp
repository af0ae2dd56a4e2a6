// Models that once crashed the picture or took all memory: nesting deeper than any stack,
// files that place each other many times over, numbers that overflow when placed.
#include "preview/flattener.h"

#include <gtest/gtest.h>

#include <string>

#include "conversion/error.h"
#include "preview/model_picture.h"
#include "preview/tiny_library.h"
#include "preview/world_shapes.h"

namespace kelvaro {
namespace {

using testing::BoxFaces;
using testing::TinyLibrary;

constexpr char kIdentity[] = " 0 0 0 1 0 0 0 1 0 0 0 1 ";

// Files f0 ... f(count-1), each placing the next `copies` times a little aside, the last
// placing brick.dat: as model sections, or as library files (written before the library is
// indexed).
std::string Chain(int count, int copies, bool sections, TinyLibrary& library) {
  const std::string extension = sections ? ".ldr" : ".dat";
  std::string model = "1 16" + std::string(kIdentity) + "f0" + extension + "\n";
  for (int i = 0; i < count; ++i) {
    std::string file;
    for (int copy = 0; copy < copies; ++copy) {
      const std::string inner = i + 1 < count ? "f" + std::to_string(i + 1) + extension : "brick.dat";
      file += "1 16 " + std::to_string(copy * 30) + " 0 0 1 0 0 0 1 0 0 0 1 " + inner + "\n";
    }
    const std::string name = "f" + std::to_string(i) + extension;
    if (sections) {
      model += "0 FILE " + name + "\n" + file;
    } else {
      library.Add("parts/" + name, file);
    }
  }
  return sections ? "0 FILE main.ldr\n" + model : model;
}

TEST(DeepModels, FifteenThousandLevelsAreWalkedWithoutRecursion) {
  for (const bool sections : {true, false}) {
    TinyLibrary library;
    library.Add("parts/brick.dat", BoxFaces(-10, 0, -10, 10, 24, 10));
    const std::string model = Chain(15000, 1, sections, library);
    const ModelLoader loader(library.Folder());
    const FlatModel flat = *FlattenModel(ReadModelSections(model), loader);
    EXPECT_EQ(testing::WorldTriangles(flat).size(), 12u) << (sections ? "sections" : "library files");
    const ModelPicture picture = DrawModel(model, loader, ViewAngles{}, 40, 30);
    EXPECT_NE(picture.image.At(20, 15).alpha, 0) << (sections ? "sections" : "library files");
  }
}

TEST(LargeModels, TooManyPlacementsAreRefusedWithAMessage) {
  // 22 sub-models, each placing the next twice: 4,194,304 bricks.
  TinyLibrary library;
  library.Add("parts/brick.dat", BoxFaces(-10, 0, -10, 10, 24, 10));
  const ModelLoader loader(library.Folder());
  const std::string model = Chain(22, 2, true, library);
  try {
    DrawModel(model, loader, ViewAngles{}, 80, 60);
    FAIL() << "drawn";
  } catch (const Error& error) {
    EXPECT_STREQ(error.what(), "The picture is not drawn: the model places more than 1000000 parts");
  }
}

TEST(LargeModels, EachLimitRefusesWhatPassesIt) {
  struct Case {
    const char* what;
    bool sections;
    int count;
    int copies;
    PictureLimits limits;
    const char* message;  // nothing: within the limits
  };
  const Case cases[] = {
      {"placements at the limit", true, 3, 2, {8, 1000, 1000}, nullptr},
      {"one placement more", true, 3, 2, {7, 1000, 1000}, "the model places more than 7 parts"},
      {"drawn faces", true, 3, 2, {100, 1000, 95}, "its parts have more than 95 faces and edges"},
      {"sub-models placing nothing drawable", true, 12, 2, {100, 1000, 100000}, "the model places more than 400 files"},
      {"one part's faces",
       false,
       1,
       20,
       {100, 150, 100000},
       "f0.dat has more than 150 faces and edges with the files it places"},
      {"all parts' faces",
       false,
       4,
       2,
       {100, 200, 100000},
       "the model's parts have more than 200 different faces and edges"},
  };
  for (const Case& c : cases) {
    TinyLibrary library;
    // Twelve triangles a brick; sub-models whose last file is empty place nothing.
    library.Add("parts/brick.dat", std::string(c.what).starts_with("sub-models") ? "" : BoxFaces(0, 0, 0, 1, 1, 1));
    const ModelSections model = ReadModelSections(Chain(c.count, c.copies, c.sections, library));
    const ModelLoader loader(library.Folder());
    try {
      const std::optional<FlatModel> flat = FlattenModel(model, loader, nullptr, c.limits);
      EXPECT_EQ(c.message, nullptr) << c.what;
      EXPECT_EQ(flat->placements.size(), 8u) << c.what;
    } catch (const Error& error) {
      EXPECT_EQ(error.what(), "The picture is not drawn: " + std::string(c.message ? c.message : "")) << c.what;
    }
  }
}

TEST(FlatteningStops, AtTheStopFlag) {
  TinyLibrary library;
  library.Add("parts/brick.dat", BoxFaces(-10, 0, -10, 10, 24, 10));
  const ModelLoader loader(library.Folder());
  const ModelSections model = ReadModelSections(Chain(14, 2, true, library));
  const StopFlag stop{true};
  EXPECT_FALSE(FlattenModel(model, loader, &stop).has_value());
  // Reading a long model's sections stops too, within a few thousand lines.
  std::string lines;
  for (int i = 0; i < 10000; ++i) lines += "1 4 0 0 0 1 0 0 0 1 0 0 0 1 brick.dat\n";
  EXPECT_FALSE(ReadModelSections(lines, &stop).has_value());
  const StopFlag go{false};
  EXPECT_EQ(ReadModelSections(lines, &go)->main.references.size(), 10000u) << "read in pieces, every line kept";
}

TEST(NonFiniteNumbers, StayOutOfThePicture) {
  // Scales of 1e300 overflow twice over into infinities, and infinities into NaN; a huge
  // offset does not fit in single precision. The brick at the origin is drawn alone.
  TinyLibrary library;
  library.Add("parts/brick.dat", BoxFaces(-10, 0, -10, 10, 24, 10));
  library.Add("parts/huge.dat",
              "1 16 0 0 0 1e300 0 0 0 1e300 0 0 0 1e300 brick.dat\n"
              "4 16 1e300 0 0 -1e300 0 0 0 1e300 0 0 0 1\n");
  const ModelLoader loader(library.Folder());
  const std::string model =
      "0 FILE main.ldr\n1 16 0 0 0 1e300 0 0 0 1e300 0 0 0 1e300 huge.ldr\n1 16 0 0 0 -1e300 0 0 0 1 0 0 0 1 huge.dat\n"
      "1 16 1e39 0 0 1 0 0 0 1 0 0 0 1 brick.dat\n1 4 0 0 0 1 0 0 0 1 0 0 0 1 brick.dat\n"
      "0 FILE huge.ldr\n1 16 0 0 0 1e300 0 0 0 1e300 0 0 0 1e300 huge.dat\n3 16 1e300 1e300 0 -1e300 0 0 0 0 1e300\n";
  const FlatModel flat = *FlattenModel(ReadModelSections(model), loader);
  for (const auto& triangle : testing::WorldTriangles(flat)) {
    for (const Vec3& corner : triangle.corners) {
      EXPECT_TRUE(std::isfinite(corner.x) && std::isfinite(corner.y) && std::isfinite(corner.z));
    }
  }
  const ModelPicture picture = DrawModel(model, loader, ViewAngles{}, 80, 60);
  EXPECT_NE(picture.image.At(40, 30).alpha, 0) << "the brick fills the picture";
}

}  // namespace
}  // namespace kelvaro
