#pragma once

#include <string>

namespace kelvaro {

/// A new file beside the file it is to replace, named ".NAME.kelvaro-XXXXXX" after
/// it so that a user who finds one left by a killed process sees what it was for.
/// It is removed on every way out that does not rename it into place: an exception,
/// and a signal that ends the program arriving while it exists (SIGHUP, SIGINT,
/// SIGQUIT, SIGTERM, and SIGXFSZ from a write past the size limit; each still ends
/// the process as it would have, and one that was ignored stays ignored). Two
/// temporary files may exist at a time: a result and its picture.
class TemporaryFile {
 public:
  /// Creates the file, readable and writable by its owner only, in the folder of
  /// the target. created() says whether that worked, error() why not.
  explicit TemporaryFile(const std::string& target);
  ~TemporaryFile();
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  bool created() const { return slot_ >= 0; }
  /// errno of the creation or rename that failed last, 0 when none did.
  int error() const { return error_; }
  int fd() const { return fd_; }
  const std::string& path() const { return path_; }

  /// Closes the file; false when the system reports that data did not reach it.
  bool Close();
  /// Renames the file over the target; from then on it is the target's and stays.
  bool RenameTo(const std::string& target);

 private:
  std::string path_;
  int fd_ = -1;
  int slot_ = -1;
  int error_ = 0;
};

}  // namespace kelvaro
