/*
 * Writes small LDraw libraries to disk, runs model text through ReadModelSections and
 * FlattenModel, and checks which files are found, what colours their faces and edges get and which
 * names are reported as missing, unreadable or cyclic. The lookup tests give each file one
 * triangle with its own colour code, so the code read back tells which file was opened. The
 * flattening tests look at the placed shapes that WorldTriangles and WorldSegments return, with
 * their final colours. A library's files have to be written before its ModelLoader is made,
 * because the loader indexes the folder once and finds nothing added later.
 */
#include "preview/model_loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "preview/flattener.h"
#include "preview/tiny_library.h"
#include "preview/world_shapes.h"

namespace kelvaro {
namespace {

using testing::BoxFaces;
using testing::TinyLibrary;
using testing::WorldSegments;
using testing::WorldShape;
using testing::WorldTriangles;

// The colour code of the one face of a file: which file the loader found.
long FoundMark(const ModelLoader& loader, const std::string& name) {
  const LibraryFile found = loader.Find(name);
  // A file that is not found and a file without faces both give -1, so the marks used in the tests
  // have to be other numbers.
  if (found.state != LibraryFile::State::kFound || found.file->faces.empty()) return -1;
  return found.file->faces.front().colour;
}

// MarkFace(7) gives the triangle line "3 7 0 0 0 1 0 0 0 0 1", ended with CR LF as files written
// on Windows are, so the reader has to cope with the carriage return too.
std::string MarkFace(int code) { return "3 " + std::to_string(code) + " 0 0 0 1 0 0 0 0 1\r\n"; }

// The result is dereferenced unchecked: FlattenModel gives an empty optional when a stop flag is
// set, and none is passed here.
FlatModel Flatten(std::string_view model, const ModelLoader& loader) {
  return *FlattenModel(ReadModelSections(model), loader);
}

TEST(LibraryLookup, FollowsLDrawSearchOrder) {
  // Each folder holds its own x.dat; removing the winner lets the next folder win.
  const std::vector<std::pair<std::string, int>> order = {
      {"parts/x.dat", 1}, {"p/x.dat", 2}, {"parts/s/x.dat", 3}, {"p/48/x.dat", 4}, {"models/x.dat", 5}};
  // With first = 2 the library holds just parts/s, p/48 and models, so mark 3 has to win. Each
  // round needs a new library and loader, since an index once made does not change.
  for (std::size_t first = 0; first < order.size(); ++first) {
    TinyLibrary library;
    for (std::size_t i = first; i < order.size(); ++i) library.Add(order[i].first, MarkFace(order[i].second));
    const ModelLoader loader(library.Folder());
    EXPECT_EQ(FoundMark(loader, "x.dat"), order[first].second) << "winner expected in " << order[first].first;
  }
}

// The files are stored in mixed case. LookupName brings a name as written in a model into the form
// that Find expects, so each name goes through it first.
TEST(LibraryLookup, MatchesNamesWithoutCaseAndWithEitherSeparator) {
  TinyLibrary library;
  library.Add("PARTS/S/Wedge S01.DAT", MarkFace(7));
  library.Add("P/48/Ring.Dat", MarkFace(8));
  const ModelLoader loader(library.Folder());
  // The first two names give the path below parts, with either separator. The bare third name is
  // found because parts/s is itself a searched folder.
  for (const char* name : {"s\\wedge s01.dat", "S/WEDGE S01.dat", "wedge s01.dat"}) {
    EXPECT_EQ(FoundMark(loader, LookupName(name)), 7) << name;
  }
  // Here the folder 48 is part of the name, which leads to the file below P.
  EXPECT_EQ(FoundMark(loader, LookupName("48\\RING.DAT")), 8);
}

TEST(LibraryLookup, IndexesOnceAndReadsEachFileOnce) {
  TinyLibrary library;
  library.Add("parts/a.dat", MarkFace(1));
  const ModelLoader loader(library.Folder());
  ASSERT_EQ(FoundMark(loader, "a.dat"), 1);
  // The file is overwritten after its first read and a second one is added after indexing. The old
  // mark 1 for a.dat shows that the content is kept, and b.dat stays unknown.
  library.Add("parts/a.dat", MarkFace(2));
  library.Add("parts/b.dat", MarkFace(3));
  EXPECT_EQ(FoundMark(loader, "a.dat"), 1) << "kept from the first read";
  EXPECT_EQ(loader.Find("b.dat").state, LibraryFile::State::kMissing) << "not in the index made at the start";
}

// Links need privileges on Windows.
#ifndef _WIN32
TEST(LibraryLookup, TakesRegularFilesInsideTheLibraryOnly) {
  // A second library stands in for files elsewhere on the disk; links in the first one lead to it.
  TinyLibrary outside;
  outside.Add("parts/secret.dat", MarkFace(1));
  TinyLibrary library;
  library.Add("parts/real.dat", MarkFace(2));
  std::filesystem::create_symlink(outside.File("parts/secret.dat"), library.File("parts/linked.dat"));
  // The link takes the place of parts/s, a searched folder. If it were followed, both "secret.dat"
  // and "s/secret.dat" would be found.
  std::filesystem::create_directory_symlink(outside.File("parts"), library.File("parts/s"));
  // A folder whose name looks like that of a part must not be taken for a file.
  std::filesystem::create_directories(library.File("parts/folder.dat"));
  const ModelLoader loader(library.Folder());
  EXPECT_EQ(FoundMark(loader, "real.dat"), 2);
  // The last name would reach an existing file if it were simply joined to the parts folder. It is
  // missing because names are looked up in the index, which has no entry with "..".
  for (const char* name : {"linked.dat", "secret.dat", "s/secret.dat", "folder.dat", "../parts/real.dat"}) {
    EXPECT_EQ(loader.Find(name).state, LibraryFile::State::kMissing) << name;
  }
}
#endif

TEST(LibraryLookup, ListsAFileThatVanishedAfterIndexingAsUnreadable) {
  TinyLibrary library;
  library.Add("parts/gone.dat", MarkFace(1));
  const ModelLoader loader(library.Folder());
  // The file goes after the loader has indexed it and before its first read, so the name is known
  // but the content cannot be had. That is why it is listed as unreadable and not as missing.
  std::filesystem::remove(library.File("parts/gone.dat"));
  const FlatModel flat = Flatten("1 4 0 0 0 1 0 0 0 1 0 0 0 1 gone.dat\r\n", loader);
  EXPECT_EQ(flat.unreadable, std::vector<std::string>{"gone.dat"});
  EXPECT_TRUE(flat.missing.empty());
}

TEST(ModelSections, SplitsAtFileLinesWithTheMainFileFirst) {
  // The text has lines before its first "0 FILE", a main section, and two sections whose names
  // differ in case alone.
  const ModelSections model = ReadModelSections(
      "0 title\r\n3 1 0 0 0 1 0 0 0 1 0\r\n0 FILE Main.ldr\r\n1 16 0 0 0 1 0 0 0 1 0 0 0 1 Sub.ldr\r\n"
      "0 FILE sub.ldr\r\n3 2 0 0 0 1 0 0 0 1 0\r\n0 FILE SUB.LDR\r\n3 3 0 0 0 1 0 0 0 1 0\r\n");
  // Section names are kept in lower case, so that a reference to Sub.ldr meets the section
  // sub.ldr.
  EXPECT_EQ(model.main_name, "main.ldr");
  EXPECT_EQ(model.main.faces.size(), 1u) << "the lines before the first section belong to it";
  EXPECT_EQ(model.main.references.size(), 1u);
  ASSERT_EQ(model.sections.count("sub.ldr"), 1u);
  // sub.ldr and SUB.LDR are the same key; colour 2 comes from the first and colour 3 from the one
  // passed over.
  EXPECT_EQ(model.sections.at("sub.ldr").faces.front().colour, 2) << "the first section of a name wins";

  // Without a "0 FILE" line the whole text is the main model, and its name stays empty.
  const ModelSections single = ReadModelSections("1 4 0 0 0 1 0 0 0 1 0 0 0 1 3001.dat\n");
  EXPECT_TRUE(single.main_name.empty());
  EXPECT_EQ(single.main.references.size(), 1u);
  EXPECT_TRUE(single.sections.empty());
}

TEST(ModelFlattening, PrefersTheModelsSectionsToLibraryFiles) {
  TinyLibrary library;
  library.Add("parts/x.dat", MarkFace(1));
  const ModelLoader loader(library.Folder());
  const FlatModel flat =
      Flatten("0 FILE main.ldr\r\n1 16 0 0 0 1 0 0 0 1 0 0 0 1 X.DAT\r\n0 FILE x.dat\r\n" + MarkFace(2), loader);
  const std::vector<WorldShape> triangles = WorldTriangles(flat);
  // One triangle, not two: the library's x.dat is replaced by the section and not drawn beside it.
  ASSERT_EQ(triangles.size(), 1u);
  EXPECT_EQ(triangles[0].colour, loader.Colours().Pair(2).face);
}

TEST(ModelFlattening, Colour16TakesThePlacingColourAnd24ItsEdge) {
  TinyLibrary library;
  library.Add("LDConfig.ldr",
              "0 !COLOUR Red CODE 4 VALUE #112233 EDGE #445566\r\n"
              "0 !COLOUR Blue CODE 1 VALUE #0000FF EDGE #000080\r\n");
  // The part places its sub-part in 16, so two levels down 16 is still the model's colour.
  library.Add("parts/brick.dat", "1 16 0 0 0 1 0 0 0 1 0 0 0 1 s\\brick s01.dat\r\n" + MarkFace(1));
  // The sub-part has a face in 16, an edge in 24 and an edge in 16, to tell the two inherited
  // colours apart.
  library.Add("parts/s/brick s01.dat", MarkFace(16) + "2 24 0 0 0 1 1 1\r\n2 16 0 0 0 1 1 1\r\n");
  const ModelLoader loader(library.Folder());
  const FlatModel flat = Flatten("1 4 0 0 0 1 0 0 0 1 0 0 0 1 brick.dat\r\n", loader);
  const std::vector<WorldShape> triangles = WorldTriangles(flat);
  ASSERT_EQ(triangles.size(), 2u);
  // The part's own face comes before the sub-part's, although the reference stands first in the
  // file. The indices below depend on that order.
  EXPECT_EQ(triangles[0].colour, (Rgba{0, 0, 255, 255})) << "the part's own colour stays";
  EXPECT_EQ(triangles[1].colour, (Rgba{0x11, 0x22, 0x33, 255}));
  const std::vector<WorldShape> segments = WorldSegments(flat);
  ASSERT_EQ(segments.size(), 2u);
  // 24 gives the EDGE value of code 4, while 16 on an edge line gives its VALUE, as it does for a
  // face.
  EXPECT_EQ(segments[0].colour, (Rgba{0x44, 0x55, 0x66, 255}));
  EXPECT_EQ(segments[1].colour, (Rgba{0x11, 0x22, 0x33, 255}));
}

TEST(ModelFlattening, UsesKelvarosColoursWithoutLDConfig) {
  TinyLibrary library;
  library.Add("parts/brick.dat", MarkFace(16));
  const ModelLoader loader(library.Folder());
  const FlatModel flat = Flatten(
      "1 4 0 0 0 1 0 0 0 1 0 0 0 1 brick.dat\r\n1 0x2FF8000 0 0 0 1 0 0 0 1 0 0 0 1 brick.dat\r\n"
      "1 36 0 0 0 1 0 0 0 1 0 0 0 1 brick.dat\r\n",
      loader);
  const std::vector<WorldShape> triangles = WorldTriangles(flat);
  ASSERT_EQ(triangles.size(), 3u);
  EXPECT_EQ(triangles[0].colour, (Rgba{180, 0, 0, 255}));
  // In 0x2FF8000 the digits after the 2 are FF, 80 and 00, which give 255, 128 and 0.
  EXPECT_EQ(triangles[1].colour, (Rgba{255, 128, 0, 255})) << "a direct colour";
  EXPECT_EQ(triangles[2].colour.alpha, 128) << "Trans Red lets half the light through";
}

TEST(ModelFlattening, TakesATranslucentColoursOpacityFromLDConfig) {
  TinyLibrary library;
  library.Add("LDConfig.ldr",
              "0 !COLOUR Trans_Red CODE 36 VALUE #C91A09 EDGE #660D05 ALPHA 128\r\n"
              "0 !COLOUR Milky CODE 79 VALUE #EEEEEE EDGE #BABABA ALPHA 224 LUMINANCE 15\r\n"
              "0 !COLOUR Red CODE 4 VALUE #C91A09 EDGE #333333\r\n");
  library.Add("parts/brick.dat", MarkFace(16) + "2 24 0 0 0 1 1 1\r\n");
  const ModelLoader loader(library.Folder());
  const FlatModel flat = Flatten(
      "1 36 0 0 0 1 0 0 0 1 0 0 0 1 brick.dat\r\n1 79 0 0 0 1 0 0 0 1 0 0 0 1 brick.dat\r\n"
      "1 4 0 0 0 1 0 0 0 1 0 0 0 1 brick.dat\r\n",
      loader);
  const std::vector<WorldShape> triangles = WorldTriangles(flat);
  ASSERT_EQ(triangles.size(), 3u);
  // ALPHA 128 and 224 are taken over as they stand, and Red, which has no ALPHA, comes out at 255.
  // The LUMINANCE after Milky's ALPHA must not disturb the reading.
  EXPECT_EQ(triangles[0].colour, (Rgba{0xC9, 0x1A, 0x09, 128}));
  EXPECT_EQ(triangles[1].colour, (Rgba{0xEE, 0xEE, 0xEE, 224}));
  EXPECT_EQ(triangles[2].colour, (Rgba{0xC9, 0x1A, 0x09, 255}));
  for (const WorldShape& segment : WorldSegments(flat)) EXPECT_EQ(segment.colour.alpha, 255) << "edges are opaque";
}

TEST(ModelFlattening, ListsMissingFilesAndCyclesAndDrawsTheRest) {
  TinyLibrary library;
  library.Add("parts/brick.dat", MarkFace(16));
  const ModelLoader loader(library.Folder());
  // a.ldr places b.ldr, which places both a.ldr and itself, so there is a cycle through two files
  // and one through a single file. The missing part is named twice, in different case.
  const FlatModel flat = Flatten(
      "0 FILE a.ldr\r\n1 1 0 0 0 1 0 0 0 1 0 0 0 1 b.ldr\r\n1 1 0 0 0 1 0 0 0 1 0 0 0 1 Nothere.dat\r\n"
      "0 FILE b.ldr\r\n1 2 0 0 0 1 0 0 0 1 0 0 0 1 a.ldr\r\n1 2 0 0 0 1 0 0 0 1 0 0 0 1 b.ldr\r\n"
      "1 4 0 0 0 1 0 0 0 1 0 0 0 1 brick.dat\r\n1 1 0 0 0 1 0 0 0 1 0 0 0 1 nothere.dat\r\n",
      loader);
  // Both spellings of the missing part end up as one entry in lower case.
  EXPECT_EQ(flat.missing, std::vector<std::string>{"nothere.dat"});
  EXPECT_EQ(flat.cycles, (std::vector<std::string>{"a.ldr", "b.ldr"}));
  const std::vector<WorldShape> triangles = WorldTriangles(flat);
  // How often the brick is drawn before a cycle is cut is left open; that it appears at all, in
  // its own colour 4, is what counts.
  EXPECT_GE(triangles.size(), 1u) << "the brick inside the cycle is drawn";
  for (const WorldShape& triangle : triangles) EXPECT_EQ(triangle.colour, (Rgba{180, 0, 0, 255}));
}

TEST(ModelFlattening, DrawsABrickSizedBoxPerPlacementWithoutALibrary) {
  const ModelLoader loader(std::nullopt);
  const FlatModel flat = Flatten(
      "0 FILE main.ldr\r\n1 4 100 0 0 1 0 0 0 1 0 0 0 1 3001.dat\r\n1 1 0 0 0 1 0 0 0 1 0 0 0 1 sub.ldr\r\n"
      "0 FILE sub.ldr\r\n1 16 0 0 0 1 0 0 0 1 0 0 0 1 3003.dat\r\n",
      loader);
  // Without a library no part can be looked up, so none is reported missing.
  EXPECT_TRUE(flat.missing.empty());
  const std::vector<WorldShape> triangles = WorldTriangles(flat);
  // Two placements of twelve triangles each, two for each of the box's six sides; the twelve edges
  // of each box make 24 segments as well.
  ASSERT_EQ(triangles.size(), 24u);
  ASSERT_EQ(WorldSegments(flat).size(), 24u);
  EXPECT_EQ(flat.meshes.size(), 1u) << "one box for every placement";
  // The extent is taken from the first twelve triangles, those of the brick placed at x = 100. The
  // limits 90 to 110 and 0 to 24 therefore mean a box from -10 to 10 in x and from 0 to 24 in y
  // before placing.
  double low_x = 1e9, high_x = -1e9, low_y = 1e9, high_y = -1e9;
  for (std::size_t i = 0; i < 12; ++i) {
    EXPECT_EQ(triangles[i].colour, (Rgba{180, 0, 0, 255}));
    EXPECT_EQ(triangles[12 + i].colour, (Rgba{30, 90, 168, 255})) << "colour 16 in a section placed in blue";
    for (const Vec3& corner : triangles[i].corners) {
      low_x = std::min(low_x, corner.x);
      high_x = std::max(high_x, corner.x);
      low_y = std::min(low_y, corner.y);
      high_y = std::max(high_y, corner.y);
    }
  }
  EXPECT_EQ(low_x, 90);
  EXPECT_EQ(high_x, 110);
  EXPECT_EQ(low_y, 0);
  EXPECT_EQ(high_y, 24);
}

}  // namespace
}  // namespace kelvaro
