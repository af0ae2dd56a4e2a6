// Feeds arbitrary model sections and library files through flattening, the camera, the
// rasteriser and the PNG encoder. The input is the model's text, then library files, each
// after a line "0 !FUZZ PLACE" that names its place ("parts/s/a.dat", "LDConfig.ldr").
// Only the limits' refusals may fail; anything else the sanitizers or a crash report.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "conversion/error.h"
#include "preview/flattener.h"
#include "preview/png_encoder.h"
#include "preview/rasteriser.h"

namespace {

constexpr std::string_view kFileLine = "\n0 !FUZZ ";
constexpr int kWidth = 64;
constexpr int kHeight = 48;
// Small enough that no input takes seconds.
constexpr kelvaro::PictureLimits kLimits{5'000, 100'000, 500'000};

// A place inside the library folder: plain lower-case names in at most three folders.
bool SafePlace(std::string_view place) {
  if (place.empty() || place.size() > 40 || place.front() == '/' || place.back() == '/') return false;
  int folders = 0;
  char previous = '/';
  for (const char c : place) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
    if (c == '/') ++folders;
    if (!(plain || c == '/') || (c == '/' && previous == '/') || (c == '.' && previous == '.')) return false;
    previous = c;
  }
  return folders <= 3 && place != "." && !place.starts_with("./") && place.find("/.") == std::string_view::npos;
}

const std::filesystem::path& LibraryFolder() {
  static const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("kelvaro-picture-fuzz-" + std::to_string(getpid()));
  return folder;
}

// Writes the library files of the input into a fresh folder and gives back the model text.
std::string_view WriteLibrary(std::string_view input) {
  const std::filesystem::path& folder = LibraryFolder();
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  std::filesystem::create_directories(folder);
  const std::size_t first = input.find(kFileLine);
  const std::string_view model = input.substr(0, first);
  for (std::size_t at = first; at != std::string_view::npos;) {
    const std::size_t name_start = at + kFileLine.size();
    const std::size_t name_end = input.find('\n', name_start);
    const std::size_t next = name_end == std::string_view::npos ? name_end : input.find(kFileLine, name_end);
    const std::string_view place = input.substr(name_start, name_end - name_start);
    if (name_end != std::string_view::npos && SafePlace(place)) {
      const std::filesystem::path path = folder / std::string(place);
      std::filesystem::create_directories(path.parent_path(), ignored);
      const std::string_view text =
          input.substr(name_end + 1, next == std::string_view::npos ? next : next - name_end - 1);
      std::ofstream(path, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    at = next;
  }
  return model;
}

void Draw(const kelvaro::ModelSections& sections, const kelvaro::ModelLoader& loader, const kelvaro::ViewAngles& view) {
  try {
    const std::optional<kelvaro::FlatModel> flat = kelvaro::FlattenModel(sections, loader, nullptr, kLimits);
    const kelvaro::Camera camera(*flat, view, kWidth, kHeight);
    for (const bool coarse : {false, true}) {
      const std::optional<kelvaro::RgbaImage> image =
          kelvaro::DrawFlatModel(*flat, camera, kWidth, kHeight, {coarse, nullptr, coarse ? 2 : 1});
      if (!coarse) kelvaro::EncodePng(*image);
    }
  } catch (const kelvaro::Error&) {
    // A model too large for the limits is refused; that is no finding.
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const kelvaro::ModelSections sections = kelvaro::ReadModelSections(WriteLibrary(input));
  // A view of the input's own, as well as the usual one: any angle, zoomed in or out.
  const kelvaro::ViewAngles turned{static_cast<double>(size % 181) - 90, static_cast<double>(size * 37 % 360),
                                   0.05 + static_cast<double>(size % 97) / 2};
  const kelvaro::ModelLoader library(LibraryFolder().string());
  Draw(sections, library, kelvaro::ViewAngles{});
  Draw(sections, library, turned);
  const kelvaro::ModelLoader boxes(std::nullopt);
  Draw(sections, boxes, kelvaro::ViewAngles{});
  return 0;
}
