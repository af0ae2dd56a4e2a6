#include "files/part_library_folder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "conversion/text/line_scanner.h"
#include "conversion/text/text_replace.h"
#include "platform/input_file.h"

namespace kelvaro {
namespace {

constexpr const char* kLibraryVariable = "LDRAWDIR";
constexpr std::string_view kPartsFolder = "parts";
constexpr std::string_view kSubPartsFolder = "s";

// The bytes of a name, whatever the system's own form of paths.
std::filesystem::path PathOf(std::string_view bytes) {
  return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(bytes.data()), bytes.size()));
}

std::string BytesOf(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

// Calls take(name, path) for each entry of the folder that is a regular file, or a
// link to one, and for_folder(name, path) for each folder; errors end the listing.
template <typename TakeFile, typename TakeFolder>
void ListFolder(const std::filesystem::path& folder, TakeFile take_file, TakeFolder take_folder) {
  std::error_code error;
  std::filesystem::directory_iterator entries(folder, error);
  for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
    const std::filesystem::directory_entry& entry = *entries;
    std::error_code kind_error;
    const std::string name = BytesOf(entry.path().filename());
    if (entry.is_regular_file(kind_error)) {
      take_file(name, entry.path());
    } else if (entry.is_directory(kind_error)) {
      take_folder(name, entry.path());
    }
  }
}

std::optional<std::string> FirstLineTitle(const std::string& path) {
  InputFile file(path);
  if (!file.is_open()) return std::nullopt;
  std::string text(static_cast<std::size_t>(std::min<std::uint64_t>(file.size(), PartLibraryFolder::kTitleBytes)),
                   '\0');
  std::size_t size = text.size();
  if (!file.Read(text.data(), size)) return std::nullopt;
  text.resize(size);
  const std::size_t end = text.find_first_of("\r\n");
  // A first line longer than the bytes read is no title.
  if (end == std::string::npos && size < file.size()) return std::nullopt;
  const std::string_view line = TrimBlanks(std::string_view(text).substr(0, end));
  // A part's first line is its title, "0 TITLE".
  if (!line.starts_with('0') || (line.size() > 1 && !IsBlank(line[1]))) return std::nullopt;
  return std::string(TrimBlanks(line.substr(1)));
}

}  // namespace

std::optional<PartLibraryFolder> PartLibraryFolder::FromEnvironment() {
  const char* folder = std::getenv(kLibraryVariable);
  if (folder == nullptr || *folder == '\0') return std::nullopt;
  return PartLibraryFolder(folder);
}

const PartLibraryFolder::Index& PartLibraryFolder::Files() const {
  if (files_) return *files_;
  files_.emplace();
  const auto add_parts = [&](std::string_view prefix) {
    return [this, prefix](const std::string& name, const std::filesystem::path& path) {
      files_->try_emplace(std::string(prefix) + name, BytesOf(path));
    };
  };
  const auto ignore = [](const std::string&, const std::filesystem::path&) {};
  ListFolder(PathOf(folder_), ignore, [&](const std::string& name, const std::filesystem::path& parts) {
    if (!EqualsIgnoringCase(name, kPartsFolder)) return;
    ListFolder(parts, add_parts(""), [&](const std::string& sub_name, const std::filesystem::path& sub_parts) {
      if (EqualsIgnoringCase(sub_name, kSubPartsFolder)) ListFolder(sub_parts, add_parts("s/"), ignore);
    });
  });
  return *files_;
}

std::optional<std::string> PartLibraryFolder::PartTitle(std::string_view file) const {
  std::string relative(file);
  std::replace(relative.begin(), relative.end(), '\\', '/');
  const Index& files = Files();
  const auto found = files.find(relative);
  if (found == files.end()) return std::nullopt;
  return FirstLineTitle(found->second);
}

}  // namespace kelvaro
