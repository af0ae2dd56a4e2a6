#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "support/scoped_temp_dir.h"

namespace kelvaro::testing {

/// The six faces (type-4 lines) of the box from (x0, y0, z0) to (x1, y1, z1) in one colour.
inline std::string BoxFaces(double x0, double y0, double z0, double x1, double y1, double z1,
                            std::string_view colour = "16") {
  const auto corner = [&](int i) {
    return std::to_string((i & 1) ? x1 : x0) + " " + std::to_string((i & 2) ? y1 : y0) + " " +
           std::to_string((i & 4) ? z1 : z0);
  };
  static constexpr int kFaces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                       {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
  std::string text;
  for (const auto& face : kFaces) {
    text += "4 " + std::string(colour);
    for (const int i : face) text += " " + corner(i);
    text += "\r\n";
  }
  return text;
}

/// An LDraw library that a test writes into a fresh folder.
class TinyLibrary {
 public:
  /// Writes FOLDER/relative, making its folders.
  void Add(std::string_view relative, std::string_view text) const {
    const std::filesystem::path path = folder_.path() / relative;
    std::filesystem::create_directories(path.parent_path());
    WriteBytes(path.string(), text);
  }

  std::string Folder() const { return folder_.path().string(); }
  std::string File(std::string_view relative) const { return (folder_.path() / relative).string(); }

 private:
  ScopedTempDir folder_;
};

}  // namespace kelvaro::testing
