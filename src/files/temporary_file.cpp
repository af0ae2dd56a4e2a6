#include "files/temporary_file.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string_view>

#include "files/file_rules.h"

namespace kelvaro {
namespace {

constexpr std::string_view kSuffix = ".kelvaro-XXXXXX";
constexpr int kEndingSignals[] = {SIGHUP, SIGINT, SIGTERM};
constexpr std::size_t kSignalCount = std::size(kEndingSignals);

// The file a handler removes lives in a fixed buffer, never in the object's
// string: a handler may run on another thread while the object goes away.
char g_pending_path[PATH_MAX];
volatile sig_atomic_t g_pending = 0;

extern "C" void RemovePendingAndEnd(int signal) {
  const int saved_errno = errno;
  if (g_pending != 0) unlink(g_pending_path);
  // With the default action back, the signal, blocked while its handler runs, is
  // delivered again on return and ends the process with its usual status.
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  sigaction(signal, &default_action, nullptr);
  raise(signal);
  errno = saved_errno;
}

sigset_t EndingSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : kEndingSignals) sigaddset(&set, signal);
  return set;
}

// Holds back the ending signals for one scope, so that creating or renaming the
// file and telling the handler about it happen as one step.
class BlockedSignals {
 public:
  BlockedSignals() {
    const sigset_t set = EndingSignals();
    pthread_sigmask(SIG_BLOCK, &set, &previous_);
  }
  ~BlockedSignals() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  BlockedSignals(const BlockedSignals&) = delete;
  BlockedSignals& operator=(const BlockedSignals&) = delete;

 private:
  sigset_t previous_;
};

// Installs the removing handler for the life of one temporary file, only for the
// signals that would end the process: one ignored (nohup) or handled by someone
// else is left as it is.
class RemovalOnSignal {
 public:
  RemovalOnSignal() {
    struct sigaction handler {};
    handler.sa_handler = RemovePendingAndEnd;
    handler.sa_mask = EndingSignals();
    for (std::size_t i = 0; i < kSignalCount; ++i) {
      installed_[i] = sigaction(kEndingSignals[i], nullptr, &previous_[i]) == 0 &&
                      (previous_[i].sa_flags & SA_SIGINFO) == 0 && previous_[i].sa_handler == SIG_DFL &&
                      sigaction(kEndingSignals[i], &handler, nullptr) == 0;
    }
  }
  ~RemovalOnSignal() {
    for (std::size_t i = 0; i < kSignalCount; ++i) {
      if (installed_[i]) sigaction(kEndingSignals[i], &previous_[i], nullptr);
    }
  }
  RemovalOnSignal(const RemovalOnSignal&) = delete;
  RemovalOnSignal& operator=(const RemovalOnSignal&) = delete;

  /// Called with the ending signals blocked.
  static void Arm(const std::string& path) {
    if (path.size() >= sizeof g_pending_path) return;
    std::memcpy(g_pending_path, path.c_str(), path.size() + 1);
    g_pending = 1;
  }
  static void Disarm() { g_pending = 0; }

 private:
  struct sigaction previous_[kSignalCount] {};
  bool installed_[kSignalCount]{};
};

std::optional<RemovalOnSignal> g_removal;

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
  g_removal.emplace();
  const BlockedSignals blocked;
  fd_ = mkostemp(path_.data(), O_CLOEXEC);
  created_ = fd_ >= 0;
  if (created_) RemovalOnSignal::Arm(path_);
}

TemporaryFile::~TemporaryFile() {
  if (fd_ >= 0) close(fd_);
  {
    const BlockedSignals blocked;
    if (created_ && !renamed_) unlink(path_.c_str());
    RemovalOnSignal::Disarm();
  }
  g_removal.reset();
}

bool TemporaryFile::Close() {
  const int fd = fd_;
  fd_ = -1;
  return close(fd) == 0;
}

bool TemporaryFile::RenameTo(const std::string& target) {
  const BlockedSignals blocked;
  renamed_ = rename(path_.c_str(), target.c_str()) == 0;
  if (renamed_) RemovalOnSignal::Disarm();
  return renamed_;
}

}  // namespace kelvaro
