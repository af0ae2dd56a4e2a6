// The scene syntax that the writers' layouts share: declarations, blocks, objects
// spread over lines, vectors and the words after a marker.

#include "conversion/layouts/pov_syntax.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "conversion/error.h"

namespace kelvaro {
namespace {

// The name and the value both come back without the blanks around them, and the value is
// everything after "=". The rejected texts each miss one thing: the left margin, the name, the "="
// and the keyword `#declare`.
TEST(PovSyntax, ReadsADeclarationAtTheLeftMarginOnly) {
  const auto declaration = ReadDeclaration("#declare  lc_Red =  texture { pigment { rgb <1,0,0> } } ");
  ASSERT_TRUE(declaration);
  EXPECT_EQ(declaration->identifier, "lc_Red");
  EXPECT_EQ(declaration->value, "texture { pigment { rgb <1,0,0> } }");
  for (const std::string_view none : {" #declare a = b", "#declare = b", "#declare a", "#local a = b"})
    EXPECT_FALSE(ReadDeclaration(none)) << none;
}

TEST(PovSyntax, ABlockEndsAtALineThatIsExactlyItsBrace) {
  const SourceList scene =
      SourceList::FromText("#declare a = union {\n  }\n\tobject { x }\n#declare b = union {\n}\n}\n");
  EXPECT_EQ(BlockEnd(scene, 1), 4u);
  // A block left open ends before the next declaration.
  EXPECT_EQ(DeclaredBlockEnd(scene, 1), 3u);
  EXPECT_EQ(DeclaredBlockEnd(scene, 4), 4u);
  // With no closing brace the result is one past the last line, so callers must not read a line at
  // that index unchecked.
  EXPECT_EQ(BlockEnd(SourceList::FromText("a\nb\n"), 0), 2u);
}

TEST(PovSyntax, AnObjectClosesWhereItsBracesBalance) {
  const SourceList scene = SourceList::FromText(
      "object { a matrix <1,0,0,0,1,0,0,0,1,0,0,0> }\n"  // 0: one line
      "object {\n"                                       // 1: over three lines
      " b texture { lc_Red }\n"
      "}\n"
      "object {\n"  // 4: never closed, ends before the declaration
      " c\n"
      "#declare d = union {\n"
      "object { e\n");  // 7: never closed, ends with the scene
  EXPECT_EQ(ObjectClosingLine(scene, 0), 0u);
  EXPECT_EQ(ObjectClosingLine(scene, 1), 3u);
  EXPECT_EQ(ObjectClosingLine(scene, 4), 5u);
  EXPECT_EQ(ObjectClosingLine(scene, 7), 7u);
}

TEST(PovSyntax, ForEachObjectTakesObjectsThatOpenInTheSelectionsSpan) {
  const SourceList scene = SourceList::FromText(
      "object {\n a\n object { inner }\n}\n"  // 0-3: the inner object is no object of its own
      "object { b }\n"                        // 4
      "object { c }\n"                        // 5
      "object { d }\n");                      // 6: after the last selected line
  Selection selection;
  selection.Add(0, 1);
  selection.Add(5, 6);
  std::vector<std::array<std::size_t, 3>> taken;
  // `closing` is the object's last line, inclusive. The first object counts as selected although
  // only its opening line is.
  ForEachObject(scene, selection, [&](std::size_t first, std::size_t closing, bool selected) {
    taken.push_back({first, closing, selected ? 1u : 0u});
  });
  EXPECT_EQ(taken, (std::vector<std::array<std::size_t, 3>>{{0, 3, 1}, {4, 4, 0}, {5, 5, 1}}));
}

TEST(PovSyntax, AnObjectsContentsAreItsIdentifierAndLastMatrix) {
  const SourceList scene = SourceList::FromText(
      "object {\n"
      " lg_3001 // LGEO's part\n"
      " // matrix <9,9,9,9,9,9,9,9,9,9,9,9>\n"
      " matrix <0,0,0,0,0,0,0,0,0,0,0,0>\n"
      " texture { lc_Red } matrix <1,0,0,0,1,0,0,0,1,5,6,7>\n"
      "}\n");
  std::vector<std::string> others;
  // The callback gets each inner line trimmed, including those that supply the identifier or a
  // matrix, but no whole-line comment. A trailing comment stays in that text yet is cut from the
  // identifier.
  const ObjectContents contents =
      ReadObjectContents(scene, 0, 5, [&](std::string_view text) { others.emplace_back(text); });
  EXPECT_EQ(contents.identifier, "lg_3001");
  EXPECT_EQ(contents.matrix, "<1,0,0,0,1,0,0,0,1,5,6,7>");
  // Counted from zero, unlike the line numbers in error messages.
  EXPECT_EQ(contents.matrix_line, 4u);
  EXPECT_EQ(others, (std::vector<std::string>{"lg_3001 // LGEO's part", "matrix <0,0,0,0,0,0,0,0,0,0,0,0>",
                                              "texture { lc_Red } matrix <1,0,0,0,1,0,0,0,1,5,6,7>"}));
}

TEST(PovSyntax, VectorsHaveExactlyTheirItemsAndArgumentsMayHaveMore) {
  std::array<std::string_view, 3> items;
  // Blanks around items are dropped and text after ">" is ignored.
  EXPECT_TRUE(SplitVector("< 1, -2 ,3e2> rest", items));
  EXPECT_EQ(items, (std::array<std::string_view, 3>{"1", "-2", "3e2"}));
  for (const std::string_view wrong : {"<1,2>", "<1,2,3,4>", "1,2,3>", "<1,2,3"})
    EXPECT_FALSE(SplitVector(wrong, items)) << wrong;

  std::array<double, 2> values{};
  EXPECT_TRUE(ReadVector("<0.5,-1>", values));
  EXPECT_EQ(values, (std::array<double, 2>{0.5, -1}));
  EXPECT_FALSE(ReadVector("<0.5,x>", values));
  // The array's size sets how many arguments are read, so the quoted third one is never parsed as
  // a number.
  EXPECT_TRUE(ReadLeadingArguments("(1, 2, \"more\")", values));
  EXPECT_EQ(values, (std::array<double, 2>{1, 2}));
  EXPECT_FALSE(ReadLeadingArguments("(1)", values));
}

TEST(PovSyntax, AVectorALineMustHoldFailsAtThatLine) {
  // A wrong count reports the caller's own phrase, while a malformed item reports the number
  // parser's message; both get the line prefix.
  std::array<double, 3> values{};
  const std::pair<std::string_view, std::string> cases[] = {
      {"<1,2>", "Line 5: expected three numbers"},
      {"<1,1-2,3>", "Line 5: '1-2' is not a valid floating point value"},
  };
  for (const auto& [text, message] : cases) {
    try {
      ReadVectorAt(text, 4, "three numbers", values);
      ADD_FAILURE() << text;
    } catch (const SceneError& error) {
      EXPECT_EQ(error.what(), message);
      EXPECT_EQ(error.line(), 5u);
    }
  }
}

TEST(PovSyntax, TheWordAfterAMarker) {
  // The word may follow the marker directly or after blanks, and it ends at a blank or a comma. A
  // missing marker gives an empty word.
  EXPECT_EQ(WordAfter("{ LDXColor4 }", "LDXColor"), "4");
  EXPECT_EQ(WordAfter("texture { lc_Red }", "{"), "lc_Red");
  EXPECT_EQ(WordAfter("L3Color(4, 0.5)", "L3Color("), "4");
  EXPECT_EQ(WordAfter("texture { lc_Red }", "material"), "");
}

}  // namespace
}  // namespace kelvaro
