#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "files/load_checks.h"
#include "files/source_file.h"
#include "support/change_during_read.h"
#include "support/scoped_temp_dir.h"

// AddressSanitizer ends the process on an allocation it cannot serve instead of
// throwing std::bad_alloc.
#if defined(__SANITIZE_ADDRESS__)
#define KELVARO_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KELVARO_ADDRESS_SANITIZER 1
#endif
#endif

namespace kelvaro {
namespace {

using testing::ExpectLoadFails;
using testing::ScopedTempDir;
using testing::WriteBytes;

// What only POSIX systems have: named pipes, devices and permissions.
TEST(LoadSourceFileTest, AFileThatCannotBeOpenedOnPosixLeavesTheListAsItWas) {
  const ScopedTempDir dir;
  // A named pipe without a writer must neither hang the load nor pass for an empty scene.
  ASSERT_EQ(mkfifo(dir.File("pipe").c_str(), 0666), 0);
  std::vector<std::string> names = {
      dir.File("pipe"),
      "/dev/null",
  };
  // Permissions do not stop root from reading.
  if (geteuid() != 0) {
    const std::string locked = dir.File("locked.pov");
    WriteBytes(locked, "a\r\n");
    ASSERT_EQ(chmod(locked.c_str(), 0), 0);
    names.push_back(locked);
  }
  for (const std::string& name : names) ExpectLoadFails(name, "Cannot open file " + name);
}

// What a writer racing with a reader may do to the scene NAME: each changes its
// size, its last-write time, or only its change time, which no writer can set back.
struct WriterChange {
  const char* change;
  std::function<void()> write;
};

std::vector<WriterChange> WriterChanges(const std::string& name) {
  return {
      {"grows", [name] { std::ofstream(name, std::ios::app) << "more\n"; }},
      {"shrinks", [name] { ASSERT_EQ(truncate(name.c_str(), 2), 0); }},
      {"same length, written again",
       [name] {
         WriteBytes(name, "b\r\nc\r\n");
         const timespec later[2] = {{UTIME_OMIT, 0}, {2000000000, 0}};
         ASSERT_EQ(utimensat(AT_FDCWD, name.c_str(), later, 0), 0);
       }},
      {"same length, written again, last-write time set back",
       [name] {
         struct stat before {};
         ASSERT_EQ(stat(name.c_str(), &before), 0);
         WriteBytes(name, "c\r\nd\r\n");
         const timespec back[2] = {{UTIME_OMIT, 0}, before.st_mtim};
         ASSERT_EQ(utimensat(AT_FDCWD, name.c_str(), back, 0), 0);
       }},
  };
}

// A writer that rewrites the scene while it is read would give a text of any
// length, mixing old and new bytes: the load fails instead.
TEST(LoadSourceFileTest, AFileThatChangesWhileItIsReadLeavesTheListAsItWas) {
  const ScopedTempDir dir;
  const std::string name = dir.File("scene.pov");
  for (const WriterChange& c : WriterChanges(name)) {
    SCOPED_TRACE(c.change);
    WriteBytes(name, "a\r\nb\r\n");
    testing::ChangeDuringNextRead(name, c.write);
    ExpectLoadFails(name, name + " changed while it was read; try again");
  }
}

// Files of the system's own say a size they do not hold: /proc's none, /sys's a
// page. A retry would not help, and an empty scene would hide what went wrong.
TEST(LoadSourceFileTest, AFileThatHoldsAnotherSizeThanItSaysIsNoScene) {
  for (const std::string name : {"/proc/self/status", "/sys/kernel/mm/transparent_hugepage/enabled"}) {
    SCOPED_TRACE(name);
    struct stat info {};
    if (stat(name.c_str(), &info) != 0) GTEST_SKIP() << name << " is missing here";
    ExpectLoadFails(name, name + " holds another number of bytes than its size says: it is no scene file");
  }
}

// A mapped scene can change until its conversion ends, so the watch looks once more.
TEST(MapSourceFileTest, AChangeBeforeTheLastLineIsReadIsReported) {
  const ScopedTempDir dir;
  const std::string name = dir.File("scene.pov");
  for (const WriterChange& c : WriterChanges(name)) {
    SCOPED_TRACE(c.change);
    WriteBytes(name, "a\r\nb\r\n");
    SourceList list;
    const SourceFileWatch watch = MapSourceFile(name, list, "fault\n");
    watch.ThrowIfChanged();
    c.write();
    try {
      watch.ThrowIfChanged();
      ADD_FAILURE() << "no failure";
    } catch (const Error& error) {
      EXPECT_EQ(std::string(error.what()), name + " changed while it was read; try again");
    }
  }
}

// Cutting a mapped file short takes its bytes away from under the reader. The
// process then ends at once, with the message and status 1, whichever scene of a
// run is mapped: one that was read because another was mapped at the time is
// never mistaken for the mapped one.
TEST(MapSourceFileDeathTest, AFileCutShortWhileMappedEndsTheProcess) {
  const ScopedTempDir dir;
  const std::string line(99, 'x');
  std::string text;
  for (int i = 0; i < 1000; ++i) text += line + "\n";
  const auto write_scenes = [&] {
    for (const char* scene : {"one.pov", "two.pov"}) WriteBytes(dir.File(scene), text);
  };
  const auto read_after_cut = [&](const std::string& name, const SourceList& list) {
    ASSERT_EQ(truncate(name.c_str(), 0), 0);
    volatile char last = list.Line(list.size() - 1)[0];
    static_cast<void>(last);
  };
  write_scenes();
  EXPECT_EXIT(
      {
        SourceList list;
        const SourceFileWatch watch = MapSourceFile(dir.File("one.pov"), list, "one.pov changed\n");
        read_after_cut(dir.File("one.pov"), list);
      },
      ::testing::ExitedWithCode(1), "^one.pov changed\n$");
  write_scenes();
  EXPECT_EXIT(
      {
        auto first = std::make_unique<SourceList>();
        SourceList second;
        const SourceFileWatch first_watch = MapSourceFile(dir.File("one.pov"), *first, "one.pov changed\n");
        const SourceFileWatch second_watch = MapSourceFile(dir.File("two.pov"), second, "two.pov changed\n");
        first.reset();
        SourceList third;
        const SourceFileWatch third_watch = MapSourceFile(dir.File("one.pov"), third, "one.pov changed again\n");
        ASSERT_EQ(truncate(dir.File("two.pov").c_str(), 0), 0);
        ASSERT_EQ(second.Line(999), line);
        read_after_cut(dir.File("one.pov"), third);
      },
      ::testing::ExitedWithCode(1), "^one.pov changed again\n$");
}

// An attribute of the loopback device opens, reports a size and refuses to be read.
TEST(LoadSourceFileTest, AFailedReadLeavesTheListAsItWas) {
  const char* unreadable = "/sys/class/net/lo/speed";
  const int fd = open(unreadable, O_RDONLY | O_CLOEXEC);
  char byte;
  const bool read_fails = fd >= 0 && read(fd, &byte, 1) < 0;
  if (fd >= 0) close(fd);
  if (!read_fails) GTEST_SKIP() << unreadable << " is missing or readable here";
  ExpectLoadFails(unreadable, std::string("Cannot open file ") + unreadable);
}

// Caps the address space for one scope, so that a large allocation fails.
class ScopedAddressSpaceLimit {
 public:
  explicit ScopedAddressSpaceLimit(rlim_t bytes) {
    EXPECT_EQ(getrlimit(RLIMIT_AS, &old_limit_), 0);
    rlimit limit = old_limit_;
    limit.rlim_cur = bytes;
    EXPECT_EQ(setrlimit(RLIMIT_AS, &limit), 0);
  }
  ~ScopedAddressSpaceLimit() { setrlimit(RLIMIT_AS, &old_limit_); }
  ScopedAddressSpaceLimit(const ScopedAddressSpaceLimit&) = delete;
  ScopedAddressSpaceLimit& operator=(const ScopedAddressSpaceLimit&) = delete;

 private:
  rlimit old_limit_{};
};

// A file larger than the memory left: the list takes no further line, and the
// lines in hand stay.
TEST(LoadSourceFileTest, OutOfMemoryLeavesTheListAsItWas) {
#ifdef KELVARO_ADDRESS_SANITIZER
  GTEST_SKIP() << "the sanitizer ends the process on a failed allocation";
#endif
  const ScopedTempDir dir;
  const std::string name = dir.File("huge.pov");
  WriteBytes(name, "");
  constexpr off_t kTwoGigabytes = off_t{2} << 30;
  ASSERT_EQ(truncate(name.c_str(), kTwoGigabytes), 0);  // sparse: takes no disk space
  const ScopedAddressSpaceLimit limit(rlim_t{1} << 30);
  ExpectLoadFails(name, "Unable to insert a line");
}

}  // namespace
}  // namespace kelvaro
