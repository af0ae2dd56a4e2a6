/*
 * Gives a test a folder of its own on disk that goes away with the object, and helpers that write
 * and read files byte for byte.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>

namespace kelvaro::testing {

/// A fresh folder under the system's temporary folder, removed with everything in it.
class ScopedTempDir {
 public:
  ScopedTempDir() {
    std::random_device random;
    // create_directory returns false for a folder that already exists, so a taken number is drawn
    // again; other failures throw and end the loop.
    do {
      path_ = std::filesystem::temp_directory_path() / ("kelvaro-test-" + std::to_string(random()));
    } while (!std::filesystem::create_directory(path_));
  }
  ~ScopedTempDir() {
    // With an error_code, remove_all reports file system errors there instead of throwing out of
    // the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScopedTempDir(const ScopedTempDir&) = delete;
  ScopedTempDir& operator=(const ScopedTempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string File(std::string_view name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// Binary mode keeps line ends as given, which matters on Windows, where text mode turns LF into CR
// LF.
inline void WriteBytes(const std::string& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace kelvaro::testing
