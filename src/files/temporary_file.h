#pragma once

#include <string>

namespace kelvaro {

/// A new file beside the file it is to replace, named ".NAME.kelvaro-XXXXXX" after
/// it so that a user who finds one left by a killed process sees what it was for.
/// It is removed on every way out that does not rename it into place: an exception,
/// and SIGINT, SIGTERM or SIGHUP arriving while it exists (each still ends the
/// process as it would have; a signal that was ignored stays ignored). One
/// temporary file at a time: the program saves one result at a time.
class TemporaryFile {
 public:
  /// Creates the file, readable and writable by its owner only, in the folder of
  /// the target. created() says whether that worked.
  explicit TemporaryFile(const std::string& target);
  ~TemporaryFile();
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  bool created() const { return created_; }
  int fd() const { return fd_; }
  const std::string& path() const { return path_; }

  /// Closes the file; false when the system reports that data did not reach it.
  bool Close();
  /// Renames the file over the target; from then on it is the target's and stays.
  bool RenameTo(const std::string& target);

 private:
  std::string path_;
  int fd_ = -1;
  bool created_ = false;
  bool renamed_ = false;
};

}  // namespace kelvaro
