#pragma once

#include <signal.h>

#include <iterator>

namespace kelvaro {

/// The signals that end the program by default and may come while a file is
/// saved: a closed terminal, Ctrl+C, Ctrl+\, kill, and a file grown past the size
/// limit (ulimit -f), which the write that crossed it raises.
inline constexpr int kEndingSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGXFSZ};
inline constexpr std::size_t kEndingSignalCount = std::size(kEndingSignals);

inline sigset_t EndingSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : kEndingSignals) sigaddset(&set, signal);
  return set;
}

/// Holds the ending signals back for one scope; one that came meanwhile is
/// delivered when the scope ends, and a write that crosses the size limit fails
/// with EFBIG instead of ending the program half way.
class HeldEndingSignals {
 public:
  HeldEndingSignals() {
    const sigset_t set = EndingSignalSet();
    pthread_sigmask(SIG_BLOCK, &set, &previous_);
  }
  ~HeldEndingSignals() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  HeldEndingSignals(const HeldEndingSignals&) = delete;
  HeldEndingSignals& operator=(const HeldEndingSignals&) = delete;

 private:
  sigset_t previous_;
};

}  // namespace kelvaro
