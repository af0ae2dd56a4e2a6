#include "files/temporary_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "files/result_file.h"
#include "support/scoped_temp_dir.h"

namespace kelvaro {
namespace {

using testing::ScopedTempDir;

struct ChildOutcome {
  std::string temporary_name;  ///< the temporary file's name, without its folder
  int status = 0;              ///< as waitpid gives it
};

// A child process creates the temporary file for the target, tells its name and
// then gets the signal, as a user stopping a save would send it.
ChildOutcome SignalDuringSave(const std::string& target, int signal, bool ignored) {
  int report[2];
  EXPECT_EQ(pipe(report), 0);
  const pid_t child = fork();
  if (child == 0) {
    close(report[0]);
    // SIGQUIT and SIGXFSZ would leave a core file.
    prctl(PR_SET_DUMPABLE, 0);
    if (ignored) ::signal(signal, SIG_IGN);
    {
      const TemporaryFile temporary(target);
      const std::string name = temporary.path().substr(temporary.path().rfind('/') + 1);
      if (!temporary.created() || write(report[1], name.data(), name.size()) != static_cast<ssize_t>(name.size())) {
        _exit(3);
      }
      close(report[1]);
      raise(signal);
    }
    _exit(0);
  }
  close(report[1]);
  ChildOutcome outcome;
  char buffer[512];
  ssize_t count = 0;
  while ((count = read(report[0], buffer, sizeof buffer)) > 0)
    outcome.temporary_name.append(buffer, static_cast<std::size_t>(count));
  close(report[0]);
  EXPECT_EQ(waitpid(child, &outcome.status, 0), child);
  return outcome;
}

TEST(TemporaryFileTest, IsRemovedWhenASignalEndsTheProcess) {
  const std::string long_name(250, 'n');
  const struct {
    const char* target;
    int signal;
    std::string name_start;
  } cases[] = {
      {"car.dat", SIGINT, ".car.dat.kelvaro-"},
      {"car.dat", SIGTERM, ".car.dat.kelvaro-"},
      {"car.dat", SIGHUP, ".car.dat.kelvaro-"},
      {"car.dat", SIGQUIT, ".car.dat.kelvaro-"},
      {"car.dat", SIGXFSZ, ".car.dat.kelvaro-"},
      // The name is cut so that the temporary file's name still fits in 255 bytes.
      {long_name.c_str(), SIGTERM, "." + long_name.substr(0, 239) + ".kelvaro-"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.target).substr(0, 10) + " " + strsignal(c.signal));
    const ScopedTempDir dir;
    const ChildOutcome outcome = SignalDuringSave(dir.File(c.target), c.signal, false);
    EXPECT_TRUE(WIFSIGNALED(outcome.status) && WTERMSIG(outcome.status) == c.signal) << outcome.status;
    EXPECT_EQ(outcome.temporary_name.substr(0, c.name_start.size()), c.name_start);
    EXPECT_EQ(outcome.temporary_name.size(), c.name_start.size() + 6);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  }
}

// A write past the size limit (ulimit -f) raises SIGXFSZ, which ends the process
// as it would have, without leaving the temporary file.
TEST(TemporaryFileTest, IsRemovedWhenAWritePastTheSizeLimitEndsTheProcess) {
  const ScopedTempDir dir;
  const pid_t child = fork();
  if (child == 0) {
    prctl(PR_SET_DUMPABLE, 0);
    rlimit limit{};
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(3);
    limit.rlim_cur = 10;
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(3);
    try {
      SaveResultFile(dir.File("car.dat"), std::string(1000, 'x'));
    } catch (...) {
      _exit(4);
    }
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// Under nohup the hang-up signal is ignored: it must not end the save, which then
// removes its file as usual.
TEST(TemporaryFileTest, LeavesAnIgnoredSignalIgnored) {
  const ScopedTempDir dir;
  const ChildOutcome outcome = SignalDuringSave(dir.File("car.dat"), SIGHUP, true);
  EXPECT_TRUE(WIFEXITED(outcome.status) && WEXITSTATUS(outcome.status) == 0) << outcome.status;
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

}  // namespace
}  // namespace kelvaro
