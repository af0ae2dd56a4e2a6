/*
 * Opens a file for sequential reading, stamps it from its handle and reads it in bounded pieces.
 * The constructor takes the stamp that a later check compares with a fresh one. Read goes on from
 * the handle's current position, so it starts at the first byte only on its first call.
 */
#include <windows.h>

#include <algorithm>

#include "platform/input_file.h"
#include "platform/windows_text.h"

namespace kelvaro {
namespace {

HANDLE Handle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

// One ReadFile takes at most a DWORD's count.
constexpr std::size_t kLargestRead = std::size_t{1} << 30;

}  // namespace

InputFile::InputFile(std::string_view name)
    : handle_(
          reinterpret_cast<std::intptr_t>(CreateFileW(WideText(name).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                                      OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr))) {
  // Read at once, before the calls below can replace the thread's last error.
  if (Handle(handle_) == INVALID_HANDLE_VALUE) error_ = static_cast<int>(GetLastError());
  open_ =
      Handle(handle_) != INVALID_HANDLE_VALUE && GetFileType(Handle(handle_)) == FILE_TYPE_DISK && TakeStamp(stamp_);
}

InputFile::~InputFile() {
  if (Handle(handle_) != INVALID_HANDLE_VALUE) CloseHandle(Handle(handle_));
}

bool InputFile::TakeStamp(Stamp& stamp) const {
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileInformationByHandle(Handle(handle_), &info) == 0) return false;
  // The size comes in two 32-bit halves: high 1 and low 5 give 4294967301.
  stamp.size = (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
  stamp.written = static_cast<std::int64_t>((std::uint64_t{info.ftLastWriteTime.dwHighDateTime} << 32) |
                                            info.ftLastWriteTime.dwLowDateTime);
  // The write time is one 64-bit count with no separate fraction. The change-time fields are left
  // untouched.
  stamp.written_fraction = 0;
  return true;
}

bool InputFile::Read(char* text, std::size_t& size) {
  std::size_t filled = 0;
  while (filled < size) {
    DWORD count = 0;
    // A 2.5 GiB request takes at least three calls: 1, 1 and 0.5 GiB.
    if (ReadFile(Handle(handle_), text + filled, static_cast<DWORD>(std::min(size - filled, kLargestRead)), &count,
                 nullptr) == 0) {
      return false;
    }
    if (count == 0) break;
    filled += count;
  }
  size = filled;
  return true;
}

}  // namespace kelvaro
