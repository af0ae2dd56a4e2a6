#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "files/load_checks.h"
#include "platform/windows_text.h"
#include "support/scoped_temp_dir.h"

namespace kelvaro {
namespace {

using testing::ExpectLoadFails;
using testing::Lines;
using testing::ScopedTempDir;
using testing::Text;
using testing::WriteBytes;

// Other readers may hold the scene open; a writer may not, as the text it writes
// could be read half old and half new.
TEST(LoadSourceFileOnWindowsTest, ReadersShareTheSceneAndWritersKeepIt) {
  const ScopedTempDir dir;
  const std::string name = dir.File("scene.pov");
  WriteBytes(name, "a\r\nb\r\n");
  for (const DWORD access : {DWORD{GENERIC_READ}, DWORD{GENERIC_WRITE}}) {
    const HANDLE held = CreateFileW(WideText(name).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    if (access == GENERIC_READ) {
      SourceList list;
      LoadSourceFile(name, list);
      EXPECT_EQ(Lines(list), (Text{"a", "b"}));
    } else {
      ExpectLoadFails(name, "Cannot open file " + name);
    }
    CloseHandle(held);
  }
}

TEST(LoadSourceFileOnWindowsTest, ADeviceIsNoScene) {
  for (const char* name : {"NUL", "CON"}) ExpectLoadFails(name, std::string("Cannot open file ") + name);
}

}  // namespace
}  // namespace kelvaro
