/*
 * Feeds short LDraw texts to ParseLDrawFile and checks what lands in references, edges and faces.
 * One test mixes line ends, spacing and number notations in readable lines. The other holds
 * malformed lines, which must leave nothing in the result.
 */
#include "preview/ldraw_file.h"

#include <gtest/gtest.h>

namespace kelvaro {
namespace {

TEST(LDrawFileReading, ReadsPlacementsFacesAndEdges) {
  const LDrawFile file = ParseLDrawFile(
      "0 comment 1 2 3\r\n"
      "1 0x2FF0000 1 2 3 0 0 1 0 1 0 -1 0 0   s\\My Part.DAT  \r\n"
      "2 24 0 0 0 1 1 1\n"
      "3 16 0 0 0 1 0 0 0 1e1 0\n"
      "4 4 0 0 0 1 0 0 1 1 0 0 1 0\n"
      "5 24 0 0 0 1 1 1 2 2 2 3 3 3\n");
  ASSERT_EQ(file.references.size(), 1u);
  const FileReference& reference = file.references[0];
  EXPECT_EQ(reference.colour, 0x2FF0000);
  EXPECT_EQ(reference.name, "s/my part.dat");
  // The nine matrix numbers run row by row: (0 0 1), (0 1 0), (-1 0 0). So (1, 0, 0) turns into
  // (0, 0, -1), and the offset (1, 2, 3) moves it to (1, 2, 2).
  const Vec3 placed = reference.placement.Apply({1, 0, 0});
  EXPECT_EQ(placed.x, 1);
  EXPECT_EQ(placed.y, 2);
  EXPECT_EQ(placed.z, 2) << "the first column of the matrix is (0, 0, -1)";
  ASSERT_EQ(file.edges.size(), 1u) << "optional edges (type 5) are not drawn";
  EXPECT_EQ(file.edges[0].colour, 24);
  ASSERT_EQ(file.faces.size(), 2u);
  EXPECT_EQ(file.faces[0].corner_count, 3);
  // Written as 1e1 in the text.
  EXPECT_EQ(file.faces[0].corners[2].y, 10);
  EXPECT_EQ(file.faces[1].corner_count, 4);
}

TEST(LDrawFileReading, LeavesOutLinesItCannotRead) {
  const LDrawFile file = ParseLDrawFile(
      "1 4 0 0 0 1 0 0 0 1 0 0 0 1\n"        // no name
      "1 4 0 0 0 1 0 0 0 1 0 0 x 1 a.dat\n"  // a word that is no number
      "3 red 0 0 0 1 0 0 0 1 0\n"            // a colour that is no code
      "3 4 0 0 0 1,5 0 0 0 1 0\n"            // a decimal comma
      "4 4 0 0 0 1 0 0 1 1 0\n"              // a corner short
      "12 4 0 0 0 1 0 0 0 1 0\n");
  // The last line is shaped like a triangle, but its type 12 is none that is read.
  EXPECT_TRUE(file.references.empty());
  EXPECT_TRUE(file.faces.empty());
  EXPECT_TRUE(file.edges.empty());
}

}  // namespace
}  // namespace kelvaro
