// The documents that ship with the programs name the writers the one table lists:
// the manual pages every writer with its versions (kelvaro-convert(1) also what
// each loses), the package's descriptions every writer by name.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "conversion/text/text_replace.h"
#include "conversion/writer_layouts.h"

namespace kelvaro {
namespace {

const std::filesystem::path kPackaging = std::filesystem::path(KELVARO_SOURCE_DIR) / "packaging";

// The text as a reader sees it: groff's quotes and dashes as plain characters, and
// every run of blanks and line ends one blank.
std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string text(std::istreambuf_iterator<char>(in), {});
  for (const auto& [groff, plain] : {std::pair<std::string, std::string>{"\\(lq", "\""},
                                     {"\\(rq", "\""},
                                     {"\\-", "-"},
                                     {"\\n\\", " "},
                                     {"\n", " "},
                                     {"\t", " "}}) {
    for (std::size_t at = text.find(groff); at != std::string::npos; at = text.find(groff, at + plain.size()))
      text.replace(at, groff.size(), plain);
  }
  std::string joined;
  for (const char c : text)
    if (c != ' ' || joined.empty() || joined.back() != ' ') joined += c;
  return joined;
}

TEST(WritersDocumented, ManualPagesAndPackageNameEveryWriterRead) {
  const std::vector<WriterRead> writers = WritersRead();
  const std::string convert_page = ReadText(kPackaging / "kelvaro-convert.1");
  const std::string window_page = ReadText(kPackaging / "kelvaro.1");
  const std::string metainfo = ReadText(kPackaging / "io.github.kelvaro.Kelvaro.metainfo.xml");
  const std::string package = ReadText(kPackaging / "CMakeLists.txt");
  ASSERT_FALSE(convert_page.empty()) << kPackaging.string();
  for (const WriterRead& writer : writers) {
    SCOPED_TRACE(writer.name);
    EXPECT_NE(convert_page.find(writer.name + " " + writer.versions + ": " + writer.lost), std::string::npos);
    // The last entry is no writer but the reading of any other scene.
    if (&writer == &writers.back()) continue;
    EXPECT_NE(window_page.find(writer.name), std::string::npos);
    EXPECT_NE(window_page.find(writer.versions), std::string::npos);
    EXPECT_NE(metainfo.find(writer.name), std::string::npos);
    EXPECT_NE(package.find(writer.name), std::string::npos);
  }
}

}  // namespace
}  // namespace kelvaro
