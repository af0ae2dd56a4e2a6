#include "files/part_library_folder.h"

#include <cstdlib>
#include <fstream>

#include "conversion/text/line_scanner.h"

namespace kelvaro {
namespace {

constexpr const char* kLibraryVariable = "LDRAWDIR";
constexpr std::string_view kPartsFolder = "/parts/";

std::optional<std::string> FirstLineTitle(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string line;
  if (!in || !std::getline(in, line)) return std::nullopt;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  const std::string_view text = TrimBlanks(line);
  // A part's first line is its title, "0 TITLE".
  if (!text.starts_with('0') || (text.size() > 1 && !IsBlank(text[1]))) return std::nullopt;
  return std::string(TrimBlanks(text.substr(1)));
}

}  // namespace

std::optional<PartLibraryFolder> PartLibraryFolder::FromEnvironment() {
  const char* folder = std::getenv(kLibraryVariable);
  if (folder == nullptr || *folder == '\0') return std::nullopt;
  return PartLibraryFolder(folder);
}

std::optional<std::string> PartLibraryFolder::PartTitle(std::string_view file) const {
  std::string relative(file);
  for (char& c : relative) c = c == '\\' ? '/' : c;
  std::string lower = relative;
  for (char& c : lower) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  for (const std::string& name : {relative, lower}) {
    if (std::optional<std::string> title = FirstLineTitle(folder_ + std::string(kPartsFolder) + name)) return title;
  }
  return std::nullopt;
}

}  // namespace kelvaro
