#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <set>
#include <string>

#include "conversion/error.h"
#include "files/result_file.h"
#include "files/save_checks.h"
#include "support/scoped_temp_dir.h"

namespace kelvaro {
namespace {

using testing::Entries;
using testing::ExpectSaveFails;
using testing::kThreeLines;
using testing::ReadBytes;
using testing::ScopedTempDir;
using testing::WriteBytes;

mode_t Mode(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(stat(path.c_str(), &info), 0);
  return info.st_mode & 07777;
}

// Puts the umask back at the end of the scope.
class ScopedUmask {
 public:
  explicit ScopedUmask(mode_t mask) : old_(umask(mask)) {}
  ~ScopedUmask() { umask(old_); }

 private:
  mode_t old_;
};

TEST(SaveResultFileTest, Permissions) {
  const ScopedUmask mask(027);
  const ScopedTempDir dir;
  const std::string created = dir.File("new.dat");
  SaveResultFile(created, kThreeLines);
  EXPECT_EQ(Mode(created), 0640u);

  const std::string replaced = dir.File("old.dat");
  WriteBytes(replaced, "old\r\n");
  ASSERT_EQ(chmod(replaced.c_str(), 0604), 0);
  SaveResultFile(replaced, kThreeLines);
  EXPECT_EQ(Mode(replaced), 0604u);
  EXPECT_EQ(ReadBytes(replaced), kThreeLines);
}

bool IsSymbolicLink(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

TEST(SaveResultFileTest, ReplacesTheTargetOfASymbolicLink) {
  const ScopedTempDir dir;
  ASSERT_EQ(mkdir(dir.File("models").c_str(), 0777), 0);
  ASSERT_EQ(mkdir(dir.File("links").c_str(), 0777), 0);
  WriteBytes(dir.File("models/car.dat"), "old\r\n");
  ASSERT_EQ(symlink("../models/car.dat", dir.File("links/relative.dat").c_str()), 0);
  ASSERT_EQ(symlink("relative.dat", dir.File("links/chained.dat").c_str()), 0);
  ASSERT_EQ(symlink(dir.File("models/new.dat").c_str(), dir.File("links/dangling.dat").c_str()), 0);

  const char* names[] = {"links/relative.dat", "links/chained.dat", "links/dangling.dat"};
  const char* targets[] = {"models/car.dat", "models/car.dat", "models/new.dat"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(names[i]);
    WriteBytes(dir.File("models/car.dat"), "old\r\n");
    SaveResultFile(dir.File(names[i]), kThreeLines);
    EXPECT_TRUE(IsSymbolicLink(dir.File(names[i])));
    EXPECT_EQ(ReadBytes(dir.File(targets[i])), kThreeLines);
  }
  EXPECT_EQ(Entries(dir), (std::set<std::string>{"links", "links/chained.dat", "links/dangling.dat",
                                                 "links/relative.dat", "models", "models/car.dat", "models/new.dat"}));
}

// A link that leads back to itself is no file to create.
TEST(SaveResultFileTest, ALoopOfLinksCannotBeCreated) {
  const ScopedTempDir dir;
  ASSERT_EQ(symlink("loop.dat", dir.File("loop.dat").c_str()), 0);
  ExpectSaveFails(dir.File("loop.dat"), kThreeLines, "Cannot create file " + dir.File("loop.dat"));
  EXPECT_EQ(Entries(dir), std::set<std::string>{"loop.dat"});
}

TEST(SaveResultFileTest, AReadOnlyFileIsNotReplaced) {
  if (geteuid() == 0) GTEST_SKIP() << "root may write any file";
  const ScopedTempDir dir;
  const std::string name = dir.File("car.dat");
  WriteBytes(name, "kept\r\n");
  ASSERT_EQ(chmod(name.c_str(), 0444), 0);
  ExpectSaveFails(name, kThreeLines, "Cannot create file " + name);
  EXPECT_EQ(ReadBytes(name), "kept\r\n");
  EXPECT_EQ(Entries(dir), std::set<std::string>{"car.dat"});
}

TEST(SaveResultFileTest, AFullDeviceIsAStreamWriteError) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  ExpectSaveFails("/dev/full", kThreeLines, "Stream write error");
}

// Limits the size a file may grow to, as a full disk would, with the signal that
// would otherwise end the process ignored; both are put back at the end.
class ScopedFileSizeLimit {
 public:
  explicit ScopedFileSizeLimit(rlim_t bytes) {
    EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit_), 0);
    old_handler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_limit_;
    limit.rlim_cur = bytes;
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  }
  ~ScopedFileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_limit_);
    signal(SIGXFSZ, old_handler_);
  }
  ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
  ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

 private:
  rlimit old_limit_{};
  sighandler_t old_handler_;
};

TEST(SaveResultFileTest, AShortWriteKeepsTheOldFile) {
  const ScopedTempDir dir;
  const std::string name = dir.File("car.dat");
  WriteBytes(name, "old\r\n");
  {
    const ScopedFileSizeLimit limit(10);
    ExpectSaveFails(name, kThreeLines, "Stream write error");
  }
  EXPECT_EQ(ReadBytes(name), "old\r\n");
  EXPECT_EQ(Entries(dir), std::set<std::string>{"car.dat"});
}

// A name that leads through /proc/self/fd to one of the process's own descriptors
// is written through that descriptor, as a shell redirect writes: an appending file
// keeps what it held and stays the same file, and a pipe is written, not looked up.
TEST(SaveResultFileTest, WritesThroughOwnDescriptors) {
  const ScopedTempDir dir;
  const std::string log = dir.File("log.txt");
  WriteBytes(log, "keep\n");
  const int appending = open(log.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  ASSERT_GE(appending, 0);
  int pipe_ends[2];
  ASSERT_EQ(pipe2(pipe_ends, O_CLOEXEC | O_NONBLOCK), 0);
  struct stat before {};
  ASSERT_EQ(stat(log.c_str(), &before), 0);

  for (const char* prefix : {"/proc/self/fd/", "/dev/fd/"}) {
    SCOPED_TRACE(prefix);
    WriteBytes(log, "keep\n");
    SaveResultFile(std::string(prefix) + std::to_string(appending), kThreeLines);
    EXPECT_EQ(ReadBytes(log), "keep\n" + std::string(kThreeLines));

    SaveResultFile(std::string(prefix) + std::to_string(pipe_ends[1]), kThreeLines);
    char buffer[256];
    const ssize_t count = read(pipe_ends[0], buffer, sizeof buffer);
    ASSERT_GT(count, 0);
    EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(count)), kThreeLines);
  }
  struct stat after {};
  ASSERT_EQ(stat(log.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(Entries(dir), std::set<std::string>{"log.txt"});

  // A descriptor open for reading only takes no text.
  const int reading = open(log.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(reading, 0);
  const std::string name = "/dev/fd/" + std::to_string(reading);
  ExpectSaveFails(name, kThreeLines, "Cannot create file " + name);
  EXPECT_EQ(ReadBytes(log), "keep\n" + std::string(kThreeLines));
  for (const int fd : {appending, pipe_ends[0], pipe_ends[1], reading}) close(fd);
}

// A pipe is written, never replaced by a regular file.
TEST(SaveResultFileTest, WritesIntoAPipeInPlace) {
  const ScopedTempDir dir;
  const std::string name = dir.File("pipe");
  ASSERT_EQ(mkfifo(name.c_str(), 0600), 0);
  const int reader = open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  SaveResultFile(name, kThreeLines);
  char buffer[256];
  const ssize_t count = read(reader, buffer, sizeof buffer);
  close(reader);
  ASSERT_GT(count, 0);
  EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(count)), kThreeLines);
  struct stat info {};
  ASSERT_EQ(lstat(name.c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
  EXPECT_EQ(Entries(dir), std::set<std::string>{"pipe"});
}

// The space is reserved before the first byte changes: a file that cannot grow to
// the new length keeps its old text and length.
TEST(SaveResultFileTest, AnInPlaceRewriteThatCannotGrowLeavesTheFile) {
  const ScopedTempDir dir;
  const std::string name = dir.File("car.dat");
  WriteBytes(name, "old\r\n");
  ASSERT_EQ(link(name.c_str(), dir.File("other.dat").c_str()), 0);
  {
    const ScopedFileSizeLimit limit(10);
    ExpectSaveFails(name, kThreeLines, "Cannot create file " + name);
  }
  EXPECT_EQ(ReadBytes(name), "old\r\n");
  EXPECT_EQ(Entries(dir), (std::set<std::string>{"car.dat", "other.dat"}));
}

// A replaced file would become root's; rewritten in place it keeps its owner,
// group and permissions.
TEST(SaveResultFileTest, KeepsTheOwnerOfAnotherUsersFile) {
  if (geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  const ScopedTempDir dir;
  const std::string name = dir.File("car.dat");
  WriteBytes(name, std::string(1000, 'x'));
  constexpr uid_t kNobody = 65534;
  ASSERT_EQ(chown(name.c_str(), kNobody, kNobody), 0);
  ASSERT_EQ(chmod(name.c_str(), 0640), 0);
  SaveResultFile(name, kThreeLines);
  struct stat info {};
  ASSERT_EQ(stat(name.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, kNobody);
  EXPECT_EQ(info.st_gid, kNobody);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(ReadBytes(name), kThreeLines);
  EXPECT_EQ(Entries(dir), std::set<std::string>{"car.dat"});
}

// A signal that would end the program while a file is rewritten in place waits
// until the rewrite is done: the file holds the new text whole, never the new text
// followed by the rest of the old one. The child is stopped once the new text has
// begun to replace the old; still as long as the old text, the file is not yet cut
// to its new length, so the signal, sent while it is stopped, comes in the midst of
// the rewrite. A child stopped too late (a busy machine) is let go and tried again.
TEST(SaveResultFileTest, ASignalWaitsUntilAnInPlaceRewriteIsDone) {
  const std::string old_text(16 << 20, 'o');
  const std::string new_text(8 << 20, 'n');
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    SCOPED_TRACE(strsignal(signal));
    bool caught = false;
    for (int attempt = 0; attempt < 20 && !caught; ++attempt) {
      const ScopedTempDir dir;
      const std::string name = dir.File("car.dat");
      WriteBytes(name, old_text);
      ASSERT_EQ(link(name.c_str(), dir.File("other.dat").c_str()), 0);
      const int watch = inotify_init1(IN_CLOEXEC);
      ASSERT_GE(watch, 0);
      ASSERT_GE(inotify_add_watch(watch, name.c_str(), IN_MODIFY), 0);
      const pid_t child = fork();
      if (child == 0) {
        prctl(PR_SET_DUMPABLE, 0);
        try {
          SaveResultFile(name, new_text);
        } catch (...) {
          _exit(4);
        }
        _exit(0);
      }
      char event[sizeof(inotify_event) + NAME_MAX + 1];
      ASSERT_GT(read(watch, event, sizeof event), 0);
      close(watch);
      const int reader = open(name.c_str(), O_RDONLY | O_CLOEXEC);
      ASSERT_GE(reader, 0);
      char first = 'o';
      while (first == 'o' && pread(reader, &first, 1, 0) == 1) {
      }
      close(reader);
      kill(child, SIGSTOP);
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
      if (WIFSTOPPED(status)) {
        struct stat info {};
        ASSERT_EQ(stat(name.c_str(), &info), 0);
        caught = static_cast<std::size_t>(info.st_size) == old_text.size();
        if (caught) kill(child, signal);
        kill(child, SIGCONT);
        ASSERT_EQ(waitpid(child, &status, 0), child);
      }
      if (caught) {
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
      } else {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
      }
      const std::string written = ReadBytes(name);
      EXPECT_EQ(written.size(), new_text.size());
      EXPECT_TRUE(written == new_text) << "the file holds a mix of the two texts";
      EXPECT_EQ(Entries(dir), (std::set<std::string>{"car.dat", "other.dat"}));
    }
    EXPECT_TRUE(caught) << "no try stopped the child in the midst of the rewrite";
  }
}

// Makes fchmod and fchmodat answer the error in this process, as FAT file systems
// do (fusefat ENOSYS, the kernel's vfat EPERM for some modes). False where the
// system cannot filter calls.
bool FailModeChanges(int error) {
#if defined(__x86_64__)
  constexpr unsigned int kArchitecture = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
  constexpr unsigned int kArchitecture = AUDIT_ARCH_AARCH64;
#else
  return false;
#endif
  const unsigned int answer = SECCOMP_RET_ERRNO | (static_cast<unsigned int>(error) & SECCOMP_RET_DATA);
  // Calls of another architecture (an emulator's own) are let through.
  sock_filter program[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArchitecture, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_fchmod, 2, 0),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_fchmodat, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
      BPF_STMT(BPF_RET | BPF_K, answer),
  };
  const sock_fprog filter{static_cast<unsigned short>(std::size(program)), program};
  return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) == 0;
}

// A mode the file system cannot keep is no reason to refuse the save: a new file
// and a replaced one are written all the same.
TEST(SaveResultFileTest, AModeTheFileSystemCannotKeepDoesNotFailTheSave) {
  for (const int error : {ENOSYS, EPERM}) {
    SCOPED_TRACE(strerror(error));
    const ScopedTempDir dir;
    WriteBytes(dir.File("old.dat"), "old\r\n");
    const pid_t child = fork();
    if (child == 0) {
      if (!FailModeChanges(error)) _exit(77);
      try {
        SaveResultFile(dir.File("new.dat"), kThreeLines);
        SaveResultFile(dir.File("old.dat"), kThreeLines);
      } catch (...) {
        _exit(1);
      }
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "the system filters no calls here";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadBytes(dir.File("new.dat")), kThreeLines);
    EXPECT_EQ(ReadBytes(dir.File("old.dat")), kThreeLines);
    EXPECT_EQ(Entries(dir), (std::set<std::string>{"new.dat", "old.dat"}));
  }
}

}  // namespace
}  // namespace kelvaro
