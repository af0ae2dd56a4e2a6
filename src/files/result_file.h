#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "files/file_error.h"

namespace kelvaro {

inline constexpr std::string_view kCannotCreateFile = "Cannot create file %s";
inline constexpr std::string_view kStreamWriteError = "Stream write error";
inline constexpr std::string_view kNotEnoughSpace = "Not enough disk space to write %s; it was left as it was";
inline constexpr std::string_view kRewriteIncomplete = "Writing %s failed part way; the file may be incomplete";
inline constexpr std::string_view kLinkNotFollowed = "%s is a symbolic link, which is not followed";
inline constexpr std::string_view kNotARegularFile = "%s is not a regular file";

/// The "Stream write error" failure, a type of its own so that a caller that knows
/// the output's name can put it in front.
class StreamWriteError : public FileError {
 public:
  explicit StreamWriteError(std::string reason = {}) : FileError(std::string(kStreamWriteError), std::move(reason)) {}
};

/// What SaveResultFile does with an entry that already stands under the name.
enum class ExistingEntry {
  /// Symbolic links are followed and their final target written. A name that leads
  /// to one of the process's open descriptors (/dev/stdout, /dev/fd/N) is written
  /// through that descriptor, like a shell redirect; a device or a pipe is written
  /// in place (on Windows also NUL, CON and the other device names).
  kFollow,
  /// Only a regular file is written; a symbolic link or any other entry is refused,
  /// so that nothing planted in a shared folder can send the output elsewhere. On
  /// Windows a device name (NUL, COM1.dat, ...) is refused in every folder.
  kRegularOnly,
};

/// Writes the result's text (every line followed by CR LF, see ResultList::Text);
/// an empty text gives an empty file.
///
/// A regular file is normally replaced by renaming a finished new file over it, so
/// that a failed save leaves the old file intact and no temporary file behind. When
/// the rename would lose something, the file is rewritten in place instead: when
/// the folder may not be written, when the file belongs to another owner or group
/// than a new file would, and when it has further hard links. The space is then
/// reserved before the first byte changes, and the file is cut to its new length
/// and flushed to disk.
///
/// On Windows the finished new file takes the old one's place through ReplaceFileW,
/// which carries over the old file's security, attributes and streams, with the
/// old file kept under a backup name until the new one stands; it is rewritten in
/// place when it has further hard links or its folder takes no new file. A file
/// that is read-only or open elsewhere without sharing is not written.
///
/// Throws FileError("Cannot create file NAME", with the system's reason) when the file cannot be created and
/// StreamWriteError when fewer bytes are written than the text holds, in both cases
/// with the old file unchanged; Error("Not enough disk space to write NAME; ...")
/// when the space for an in-place rewrite cannot be reserved; Error("Writing NAME
/// failed part way; ...") when an in-place rewrite fails after it has begun; and
/// under kRegularOnly Error("NAME is a symbolic link, ...") or Error("NAME is not
/// a regular file").
void SaveResultFile(std::string_view name, std::string_view text, ExistingEntry existing = ExistingEntry::kFollow);

/// A save done as SaveResultFile does it up to its last step, which Commit takes,
/// so that several files either all change or none does: the new file is written
/// and flushed beside the old one and waits to be renamed over it, a file to
/// rewrite in place has its space reserved, a device or stream is opened or
/// checked. Every failure that can be told before a byte of an existing file
/// changes is thrown by the constructor. Dropped without Commit, the save leaves
/// everything as it was. The text must outlive the object. Two saves may be
/// pending at once (a result and its picture).
class PreparedSave {
 public:
  PreparedSave(std::string_view name, std::string_view text, ExistingEntry existing = ExistingEntry::kFollow);
  ~PreparedSave();
  PreparedSave(PreparedSave&&) noexcept;
  PreparedSave& operator=(PreparedSave&&) noexcept;

  /// Takes the last step; throws as SaveResultFile does. An in-place rewrite is not
  /// ended half way by a signal or console event that ends the program: that waits
  /// until the file holds the whole new text or its old one.
  void Commit();

  struct State;

 private:
  std::unique_ptr<State> state_;
};

/// Writes the text to an open descriptor, such as standard output. Throws
/// StreamWriteError when fewer bytes are written than the text holds.
void WriteResult(int fd, std::string_view text);

}  // namespace kelvaro
