/*
 * Checks two searches over a scene's text, one for a line that begins with a fixed prefix and one
 * for the header that opens a declared block. Both give the zero-based index of the first matching
 * line, or nothing. The scenes mix LF, CR and CR LF, since the index is right only if each of
 * these ends a line exactly once.
 */
#include "conversion/layouts/scene_search.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "conversion/layouts/object_lines_layout.h"

namespace kelvaro {
namespace {

// The searches look through the whole text for the prefix or the "#", so a match
// inside a line must not count, whatever line ends the scene uses.
TEST(SceneSearch, FindsTheFirstLineThatBeginsWithAPrefix) {
  const struct {
    const char* name;
    std::string text;
    std::optional<std::size_t> line;
  } cases[] = {
      {"inside a line first", "x // Input file: a\n// Input file: b\n", 1},
      {"after a lone CR", "x\r// Input file: b\r", 1},
      {"after CR LF", "x // Input file: a\r\n\r\n// Input file: b", 2},
      {"with a blank before it", " // Input file: a\n", std::nullopt},
      {"cut by the line end", "// Input\nfile: a\n", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FindLineStartingWith(SourceList::FromText(c.text), kInputFilePrefix), c.line);
  }
}

// Letter case is ignored, but the blanks around "=" must be there and the line must end right
// after the opening value.
TEST(SceneSearch, FindsTheBlockHeaderOnlyAtTheStartOfALine) {
  constexpr std::array<std::string_view, 1> kValues = {"union {"};
  const std::string_view name = "a.dat";
  const struct {
    const char* name;
    std::string text;
    std::optional<std::size_t> line;
  } cases[] = {
      {"inside a line first", "x #declare a_dot_dat = union {\n#DECLARE A_DOT_DAT = UNION {\n", 1},
      {"after other declarations", "#declare b = union {\r#if 1\r#declare a_dot_dat = union {\r", 2},
      {"with more after the opening", "#declare a_dot_dat = union { }\n", std::nullopt},
      {"without the blanks around \"=\"", "#declare a_dot_dat=union {\n", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FindBlockHeader(SourceList::FromText(c.text), ObjectLinesIdentifier(name), kValues), c.line);
  }
}

}  // namespace
}  // namespace kelvaro
