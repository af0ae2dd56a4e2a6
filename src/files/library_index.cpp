#include "files/library_index.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include "conversion/text/line_scanner.h"
#include "conversion/text/text_replace.h"
#include "platform/input_file.h"

namespace kelvaro {
namespace {

namespace fs = std::filesystem;

constexpr std::array<std::string_view, 5> kSearchFolders = {"parts/", "p/", "parts/s/", "p/48/", "models/"};
constexpr std::array<std::string_view, 3> kTopFolders = {"parts", "p", "models"};
constexpr std::string_view kConfigFile = "ldconfig.ldr";

// Names are bytes throughout Kelvaro, whatever the system's own form of paths.
fs::path PathOf(std::string_view bytes) {
  return fs::path(std::u8string(reinterpret_cast<const char8_t*>(bytes.data()), bytes.size()));
}

std::string BytesOf(const std::u8string& text) {
  return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

// A link is not followed, whatever it points at. Both tests take the type that the listing
// gave, where the system gives one, so a library of many thousand files costs no call per file.
bool IsIndexedFile(const fs::directory_entry& entry) {
  std::error_code error;
  if (entry.is_symlink(error) || error) return false;
  return entry.is_regular_file(error) && !error;
}

bool IsTopFolder(std::string_view name) {
  for (const std::string_view top : kTopFolders) {
    if (name == top) return true;
  }
  return false;
}

}  // namespace

std::string LookupName(std::string_view name) {
  std::string result(TrimBlanks(name));
  for (char& c : result) c = c == '\\' ? '/' : LowerAscii(c);
  return result;
}

std::optional<FileStart> ReadFileStart(std::string_view path, std::size_t most) {
  InputFile file(path);
  if (!file.is_open()) return std::nullopt;
  FileStart start;
  start.text.resize(static_cast<std::size_t>(std::min<std::uint64_t>(file.size(), most)));
  std::size_t size = start.text.size();
  if (!file.Read(start.text.data(), size)) return std::nullopt;
  start.text.resize(size);
  start.whole = size == file.size();
  return start;
}

// Errors end a listing instead of throwing: a library that cannot be read in full gives
// what could be read.
LibraryIndex::LibraryIndex(std::string_view folder) {
  std::error_code error;
  fs::directory_iterator tops(PathOf(folder), error);
  for (; !error && tops != fs::directory_iterator(); tops.increment(error)) {
    const fs::directory_entry& top = *tops;
    const std::string top_name = LookupName(BytesOf(top.path().filename().u8string()));
    if (top_name == kConfigFile && IsIndexedFile(top)) config_file_ = BytesOf(top.path().u8string());
    std::error_code kind_error;
    if (IsTopFolder(top_name) && fs::is_directory(top.symlink_status(kind_error))) AddFolder(top_name, top.path());
  }
}

void LibraryIndex::AddFolder(const std::string& top_name, const std::filesystem::path& top) {
  // Links to folders are not followed, so the walk stays inside the library.
  std::error_code error;
  fs::recursive_directory_iterator walk(top, fs::directory_options::skip_permission_denied, error);
  for (; !error && walk != fs::recursive_directory_iterator(); walk.increment(error)) {
    if (!IsIndexedFile(*walk)) continue;
    const std::string relative = BytesOf(walk->path().lexically_relative(top).generic_u8string());
    files_.emplace(top_name + "/" + LookupName(relative), BytesOf(walk->path().u8string()));
  }
}

std::optional<std::string> LibraryIndex::At(std::string_view place) const {
  if (const auto found = files_.find(std::string(place)); found != files_.end()) return found->second;
  return std::nullopt;
}

std::vector<std::string> LibraryIndex::PlacesIn(std::string_view folder) const {
  std::vector<std::string> places;
  for (const auto& [place, path] : files_)
    if (place.starts_with(folder) && place.find('/', folder.size()) == std::string::npos) places.push_back(place);
  std::sort(places.begin(), places.end());
  return places;
}

std::optional<std::string> LibraryIndex::Find(std::string_view lookup_name) const {
  for (const std::string_view folder : kSearchFolders) {
    std::string place(folder);
    place += lookup_name;
    if (std::optional<std::string> path = At(place)) return path;
  }
  return std::nullopt;
}

}  // namespace kelvaro
