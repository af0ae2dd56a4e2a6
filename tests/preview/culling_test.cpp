/*
 * Checks which side of a flat square shows in a rendered picture, through small part files that
 * are certified, inverted, mirrored or nested. Each case builds its own library, loads a model
 * that places a holder part, and draws it from the front. One pixel at the centre then tells
 * whether the square was drawn or culled.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "preview/model_picture.h"
#include "preview/tiny_library.h"

namespace kelvaro {
namespace {

using testing::TinyLibrary;

constexpr int kWidth = 80;
constexpr int kHeight = 60;

// A square in the plane z = 0, counter-clockwise as seen from the front (-z), and the same
// corners the other way round, seen counter-clockwise from behind.
constexpr const char* kFront = "4 4 -10 -10 0 -10 10 0 10 10 0 10 -10 0\n";
constexpr const char* kBack = "4 4 10 -10 0 10 10 0 -10 10 0 -10 -10 0\n";
// Ends in a line break so that a case can append further lines. Culling depends on this line:
// without it the same square shows from behind as well.
constexpr const char* kCertified = "0 BFC CERTIFY CCW\n";
constexpr const char* kPlaceFront = "1 16 0 0 0 1 0 0 0 1 0 0 0 1 front.dat\n";
constexpr const char* kPlaceBack = "1 16 0 0 0 1 0 0 0 1 0 0 0 1 back.dat\n";
// The leading -1 negates x, which turns the corners of front.dat into the order of kBack. The face
// must still count as seen from its front, so a mirroring placement has to flip the winding back.
constexpr const char* kMirrorFront = "1 16 0 0 0 -1 0 0 0 1 0 0 0 1 front.dat\n";

struct CullingCase {
  const char* what;
  std::string holder;  ///< parts/holder.dat, placed by the model
  std::string model;
  bool drawn;
};

TEST(BackFaceCulling, DrawsEachOneSidedFaceFromItsFrontAlone) {
  // The model text carries no certification, yet faces in a certified holder are culled. An
  // uncertified holder differs: it leaves even the certified back.dat visible from behind.
  const std::string place_holder = "1 16 0 0 0 1 0 0 0 1 0 0 0 1 holder.dat\n";
  const std::vector<CullingCase> cases = {
      {"counter-clockwise, seen from the front", std::string(kCertified) + kFront, place_holder, true},
      {"counter-clockwise, seen from behind", std::string(kCertified) + kBack, place_holder, false},
      {"clockwise, seen from the front", std::string("0 BFC CERTIFY CW\n") + kBack, place_holder, true},
      {"clockwise, seen from behind", std::string("0 BFC CERTIFY CW\n") + kFront, place_holder, false},
      {"clockwise after CCW switches back", std::string(kCertified) + "0 BFC CW\n" + kBack, place_holder, true},
      {"translucent, seen from behind", std::string(kCertified) + "4 36 10 -10 0 10 10 0 -10 10 0 -10 -10 0\n",
       place_holder, false},
      {"placed in a certified file", std::string(kCertified) + kPlaceFront, place_holder, true},
      {"placed from behind in a certified file", std::string(kCertified) + kPlaceBack, place_holder, false},
      {"inverted", std::string(kCertified) + "0 BFC INVERTNEXT\n" + kPlaceFront, place_holder, false},
      {"inverted from behind", std::string(kCertified) + "0 BFC INVERTNEXT\n" + kPlaceBack, place_holder, true},
      {"inverting only the line right after it",
       std::string(kCertified) + "0 BFC INVERTNEXT\n2 24 0 0 0 1 1 0\n" + kPlaceFront, place_holder, true},
      {"mirrored", std::string(kCertified) + kMirrorFront, place_holder, true},
      {"mirrored and inverted", std::string(kCertified) + "0 BFC INVERTNEXT\n" + kMirrorFront, place_holder, false},
      {"mirrored by the model", std::string(kCertified) + kPlaceFront, "1 16 0 0 0 -1 0 0 0 1 0 0 0 1 holder.dat\n",
       true},
      {"inverted by the model", std::string(kCertified) + kPlaceFront, "0 BFC INVERTNEXT\n" + place_holder, false},
      {"not certified, from behind", kBack, place_holder, true},
      {"culling off, from behind", std::string(kCertified) + "0 BFC NOCLIP\n" + kBack, place_holder, true},
      {"culling on again, from behind", std::string(kCertified) + "0 BFC NOCLIP\n0 BFC CLIP\n" + kBack, place_holder,
       false},
      {"placed from behind by a file not certified", kPlaceBack, place_holder, true},
  };
  for (const CullingCase& c : cases) {
    // A fresh library for each case keeps one case's holder.dat out of the next.
    TinyLibrary library;
    library.Add("parts/front.dat", std::string(kCertified) + kFront);
    library.Add("parts/back.dat", std::string(kCertified) + kBack);
    library.Add("parts/holder.dat", c.holder);
    const ModelLoader loader(library.Folder());
    const ModelPicture picture = DrawModel(c.model, loader, ViewAngles{0, 0, 1}, kWidth, kHeight);
    // The square is centred on the origin, so it covers pixel (40, 30) when drawn. Any alpha above
    // zero counts, which lets the translucent case share the check.
    EXPECT_EQ(picture.image.At(kWidth / 2, kHeight / 2).alpha != 0, c.drawn) << c.what;
  }
}

}  // namespace
}  // namespace kelvaro
