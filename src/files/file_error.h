#pragma once

#include <string>
#include <utility>

#include "conversion/error.h"

namespace kelvaro {

/// A file operation that failed. what() is the fixed text the window shows
/// ("Cannot open file NAME"); reason() is what the system answered ("no such
/// folder"), which the converter writes after it. The reason may be empty.
class FileError : public Error {
 public:
  FileError(const std::string& message, std::string reason) : Error(message), reason_(std::move(reason)) {}

  const std::string& reason() const { return reason_; }

 private:
  std::string reason_;
};

/// "MESSAGE: REASON" for a FileError with a reason, else the failure's message.
inline std::string MessageWithReason(const std::exception& failure) {
  const auto* file_error = dynamic_cast<const FileError*>(&failure);
  if (file_error == nullptr || file_error->reason().empty()) return failure.what();
  return std::string(failure.what()) + ": " + file_error->reason();
}

}  // namespace kelvaro
