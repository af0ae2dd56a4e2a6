#include <fcntl.h>
#include <gtest/gtest.h>
#include <io.h>
#include <windows.h>

#include <set>
#include <string>

#include "files/result_file.h"
#include "files/save_checks.h"
#include "platform/windows_text.h"
#include "support/scoped_temp_dir.h"

namespace kelvaro {
namespace {

using testing::Entries;
using testing::ExpectSaveFails;
using testing::kThreeLines;
using testing::ReadBytes;
using testing::ScopedTempDir;
using testing::WriteBytes;

// "\" and "/" both separate folders, and a full name starts with its drive.
TEST(SaveResultFileOnWindowsTest, TakesEitherSeparator) {
  const ScopedTempDir dir;
  CreateDirectoryW(WideText(dir.File("models")).c_str(), nullptr);
  const std::string folder = dir.path().string();
  ASSERT_EQ(folder[1], ':');
  for (const std::string& name :
       {folder + "\\models\\car.dat", folder + "/models/car.dat", folder + "\\models/car.dat"}) {
    SCOPED_TRACE(name);
    WriteBytes(dir.File("models/car.dat"), "old\r\n");
    SaveResultFile(name, kThreeLines);
    EXPECT_EQ(ReadBytes(dir.File("models/car.dat")), kThreeLines);
  }
  EXPECT_EQ(Entries(dir).size(), 2u);
}

TEST(SaveResultFileOnWindowsTest, AReadOnlyFileIsNotReplaced) {
  const ScopedTempDir dir;
  const std::string name = dir.File("car.dat");
  WriteBytes(name, "kept\r\n");
  ASSERT_NE(SetFileAttributesW(WideText(name).c_str(), FILE_ATTRIBUTE_READONLY), 0);
  ExpectSaveFails(name, kThreeLines, "Cannot create file " + name);
  EXPECT_EQ(ReadBytes(name), "kept\r\n");
  EXPECT_EQ(Entries(dir), std::set<std::string>{"car.dat"});
  SetFileAttributesW(WideText(name).c_str(), FILE_ATTRIBUTE_NORMAL);
}

// A file another program holds open without sharing it is not replaced.
TEST(SaveResultFileOnWindowsTest, AFileOpenElsewhereIsNotReplaced) {
  const ScopedTempDir dir;
  const std::string name = dir.File("car.dat");
  WriteBytes(name, "kept\r\n");
  const HANDLE held = CreateFileW(WideText(name).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  ExpectSaveFails(name, kThreeLines, "Cannot create file " + name);
  CloseHandle(held);
  EXPECT_EQ(ReadBytes(name), "kept\r\n");
  EXPECT_EQ(Entries(dir), std::set<std::string>{"car.dat"});
}

// A device name stands for the device in every folder: written when asked for,
// refused where only a regular file may be written.
TEST(SaveResultFileOnWindowsTest, DeviceNames) {
  const ScopedTempDir dir;
  SaveResultFile("NUL", kThreeLines);
  for (const char* base : {"nul.dat", "CON", "com1.ldr", "Aux .mpd"}) {
    const std::string name = dir.File(base);
    SCOPED_TRACE(name);
    try {
      SaveResultFile(name, kThreeLines, ExistingEntry::kRegularOnly);
      ADD_FAILURE() << "no failure";
    } catch (const Error& error) {
      EXPECT_EQ(std::string(error.what()), name + " is not a regular file");
    }
  }
  EXPECT_TRUE(Entries(dir).empty());
}

// The C library's text mode would write CR CR LF for every line end.
TEST(WriteResultOnWindowsTest, WritesTheBytesAsTheyAre) {
  const ScopedTempDir dir;
  const std::string name = dir.File("out.dat");
  const int fd = _open(name.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_TEXT, 0600);
  ASSERT_GE(fd, 0);
  WriteResult(fd, kThreeLines);
  WriteResult(fd, "a\nb\x1A");
  _close(fd);
  EXPECT_EQ(ReadBytes(name), std::string(kThreeLines) + "a\nb\x1A");
}

}  // namespace
}  // namespace kelvaro
