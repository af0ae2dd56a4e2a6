#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kelvaro {

/// A regular file opened for reading, closed with the object. While it is open
/// other readers are allowed; on Windows writers are refused as well.
class InputFile {
 public:
  /// Opens the name, which holds no zero byte. is_open() is false when it cannot be
  /// opened or is no regular file (a folder, a device, a named pipe, which is
  /// never waited on).
  explicit InputFile(std::string_view name);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  bool is_open() const { return open_; }
  /// The system's error code (errno; on Windows GetLastError()) when the name could
  /// not be opened; 0 when it was, or when it is no regular file.
  int error() const { return error_; }
  /// The system's descriptor (POSIX) or handle (Windows).
  std::intptr_t native_handle() const { return handle_; }
  /// The size when it was opened.
  std::uint64_t size() const { return stamp_.size; }

  /// Reads from the first byte up to size bytes into the text; size becomes the
  /// number read, fewer when the file shrank meanwhile. False when a read fails.
  bool Read(char* text, std::size_t& size);

  /// Whether a writer changed the file since it was opened: its size, last-write
  /// time or change time differ now, or the read gave another number of bytes
  /// than its size.
  bool ChangedSinceOpened(std::size_t size_read) const {
    Stamp now;
    return !TakeStamp(now) || now != stamp_ || stamp_.size != size_read;
  }

 private:
  /// Size, last-write time and, where the system keeps one that no program can
  /// set back, the time of the last change, in the system's own units.
  struct Stamp {
    std::uint64_t size = 0;
    std::int64_t written = 0;
    std::int64_t written_fraction = 0;
    std::int64_t changed = 0;
    std::int64_t changed_fraction = 0;
    bool operator==(const Stamp&) const = default;
  };
  bool TakeStamp(Stamp& stamp) const;

  std::intptr_t handle_;
  bool open_ = false;
  int error_ = 0;
  Stamp stamp_;
};

}  // namespace kelvaro
