#include "files/temporary_file.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "files/ending_signals.h"
#include "files/file_rules.h"

namespace kelvaro {
namespace {

constexpr std::string_view kSuffix = ".kelvaro-XXXXXX";
// A result and its picture.
constexpr int kSlots = 2;

// The files a handler removes live in fixed buffers, never in the objects'
// strings: a handler may run on another thread while an object goes away.
struct PendingSlot {
  char path[PATH_MAX];
  volatile sig_atomic_t armed;
};
PendingSlot g_slots[kSlots];

extern "C" void RemovePendingAndEnd(int signal) {
  const int saved_errno = errno;
  for (PendingSlot& slot : g_slots) {
    if (slot.armed != 0) unlink(slot.path);
  }
  // With the default action back, the signal, blocked while its handler runs, is
  // delivered again on return and ends the process with its usual status.
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  sigaction(signal, &default_action, nullptr);
  raise(signal);
  errno = saved_errno;
}

// Installs the removing handler while temporary files exist, only for the signals
// that would end the process: one ignored (nohup) or handled by someone else is
// left as it is. Called with the ending signals held.
class RemovalOnSignal {
 public:
  static void Acquire() {
    if (users_++ > 0) return;
    struct sigaction handler {};
    handler.sa_handler = RemovePendingAndEnd;
    handler.sa_mask = EndingSignalSet();
    for (std::size_t i = 0; i < kEndingSignalCount; ++i) {
      installed_[i] = sigaction(kEndingSignals[i], nullptr, &previous_[i]) == 0 &&
                      (previous_[i].sa_flags & SA_SIGINFO) == 0 && previous_[i].sa_handler == SIG_DFL &&
                      sigaction(kEndingSignals[i], &handler, nullptr) == 0;
    }
  }
  static void Release() {
    if (--users_ > 0) return;
    for (std::size_t i = 0; i < kEndingSignalCount; ++i) {
      if (installed_[i]) sigaction(kEndingSignals[i], &previous_[i], nullptr);
    }
  }

 private:
  static inline int users_ = 0;
  static inline struct sigaction previous_[kEndingSignalCount] {};
  static inline bool installed_[kEndingSignalCount]{};
};

// A free slot armed with the path, or -1. Called with the ending signals held.
int Arm(const std::string& path) {
  if (path.size() >= PATH_MAX) return -1;
  for (int i = 0; i < kSlots; ++i) {
    if (g_slots[i].armed != 0) continue;
    std::memcpy(g_slots[i].path, path.c_str(), path.size() + 1);
    g_slots[i].armed = 1;
    return i;
  }
  return -1;
}

// ".NAME.kelvaro-XXXXXX" in the target's folder; a long NAME is cut so that the
// whole still fits in one file-name component.
std::string TemporaryPattern(const std::string& target) {
  const std::string folder = FolderOfPath(target);
  std::string_view base = std::string_view(target).substr(folder.size());
  base = base.substr(0, std::min(base.size(), NAME_MAX - 1 - kSuffix.size()));
  return folder + "." + std::string(base) + std::string(kSuffix);
}

}  // namespace

TemporaryFile::TemporaryFile(const std::string& target) : path_(TemporaryPattern(target)) {
  const HeldEndingSignals held;
  RemovalOnSignal::Acquire();
  fd_ = mkostemp(path_.data(), O_CLOEXEC);
  error_ = fd_ < 0 ? errno : 0;
  if (fd_ < 0) return;
  slot_ = Arm(path_);
  if (slot_ >= 0) return;
  // A file no signal could remove is not made.
  unlink(path_.c_str());
  close(fd_);
  fd_ = -1;
  error_ = EMFILE;
}

TemporaryFile::~TemporaryFile() {
  if (fd_ >= 0) close(fd_);
  const HeldEndingSignals held;
  if (slot_ >= 0 && g_slots[slot_].armed != 0) {
    unlink(path_.c_str());
    g_slots[slot_].armed = 0;
  }
  RemovalOnSignal::Release();
}

bool TemporaryFile::Close() {
  const int fd = fd_;
  fd_ = -1;
  return close(fd) == 0;
}

bool TemporaryFile::RenameTo(const std::string& target) {
  const HeldEndingSignals held;
  const bool renamed = rename(path_.c_str(), target.c_str()) == 0;
  error_ = renamed ? 0 : errno;
  if (renamed) g_slots[slot_].armed = 0;
  return renamed;
}

}  // namespace kelvaro
