/*
 * Answers title questions in both directions, from a part's file to its title and back, using the
 * first line of files under "parts/". Both directions share one lazily built index, and the
 * reverse one adds a title map filled on its first call. Neither is refreshed, so files added
 * later stay unknown to this object.
 */
#include "files/part_library_folder.h"

#include <cstdlib>

#include "conversion/text/line_scanner.h"

namespace kelvaro {
namespace {

constexpr const char* kLibraryVariable = "LDRAWDIR";
constexpr std::string_view kPartsFolder = "parts/";

std::optional<std::string> FirstLineTitle(const std::string& path) {
  const std::optional<FileStart> start = ReadFileStart(path, PartLibraryFolder::kTitleBytes);
  if (!start) return std::nullopt;
  // With no line break, end is npos and the substr below takes the whole text.
  const std::size_t end = start->text.find_first_of("\r\n");
  // A first line longer than the bytes read is no title.
  if (end == std::string::npos && !start->whole) return std::nullopt;
  const std::string_view line = TrimBlanks(std::string_view(start->text).substr(0, end));
  // A part's first line is its title, "0 TITLE".
  if (!line.starts_with('0') || (line.size() > 1 && !IsBlank(line[1]))) return std::nullopt;
  // "0 Brick" gives "Brick"; a lone "0" gives an empty title, not nothing.
  return std::string(TrimBlanks(line.substr(1)));
}

}  // namespace

std::optional<PartLibraryFolder> PartLibraryFolder::FromEnvironment() {
  const char* folder = std::getenv(kLibraryVariable);
  if (folder == nullptr || *folder == '\0') return std::nullopt;
  return PartLibraryFolder(folder);
}

// Fills a mutable member without a lock, so concurrent first calls need one outside.
const LibraryIndex& PartLibraryFolder::Index() const {
  if (!index_) index_.emplace(folder_);
  return *index_;
}

std::optional<std::string> PartLibraryFolder::PartTitle(std::string_view file) const {
  const std::optional<std::string> path = Index().At(std::string(kPartsFolder) + LookupName(file));
  if (!path) return std::nullopt;
  return FirstLineTitle(*path);
}

std::optional<std::string> PartLibraryFolder::PartWithTitle(std::string_view title) const {
  if (!parts_by_title_) {
    parts_by_title_.emplace();
    // In name order, so the first part of a title is always the same one.
    for (const std::string& place : Index().PlacesIn(kPartsFolder)) {
      // The place comes from the same index, so At finds it. emplace keeps the earlier entry for a
      // repeated title; "parts/3001.dat" is stored as "3001.dat".
      if (const std::optional<std::string> part_title = FirstLineTitle(*Index().At(place)))
        parts_by_title_->emplace(*part_title, place.substr(kPartsFolder.size()));
    }
  }
  const auto found = parts_by_title_->find(TrimBlanks(title));
  if (found == parts_by_title_->end()) return std::nullopt;
  return found->second;
}

}  // namespace kelvaro
