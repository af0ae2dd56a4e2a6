// End-to-end runs of kelvaro-convert.exe on Windows, started directly rather than
// through a shell.

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

#include "platform/windows_text.h"
#include "support/scoped_temp_dir.h"

namespace kelvaro {
namespace {

using testing::ReadBytes;
using testing::ScopedTempDir;
using testing::WriteBytes;

constexpr std::string_view kCarScene =
    "// Input file: C:car.dat\n"
    "#declare C_colon_car_dot_dat = union {\n"
    "\tobject { _3001_dot_dat matrix <1,0,0,0,1,0,0,0,1,0,-24,0> texture { Color4 } }\n"
    "}\n"
    "object { C_colon_car_dot_dat }\n";

constexpr std::string_view kCarLine =
    "1   4    0  -24    0     1    0    0     0    1    0     0    0    1   3001.dat\r\n";

struct RunOutcome {
  DWORD status;
  std::string out;
  std::string err;
};

// A handle the converter inherits as one of its standard streams.
HANDLE InheritedFile(const std::string& name, DWORD access, DWORD creation) {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  return CreateFileW(WideText(name).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, creation,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Runs the converter in the folder; the arguments are quoted as the command line
// wants. Standard output goes to a new file, or to the existing file named.
RunOutcome Convert(const ScopedTempDir& dir, const std::string& arguments, const std::string& output = {}) {
  const HANDLE in = InheritedFile("NUL", GENERIC_READ, OPEN_EXISTING);
  const HANDLE out = output.empty() ? InheritedFile(dir.File(".stdout"), GENERIC_WRITE, CREATE_ALWAYS)
                                    : InheritedFile(dir.File(output), GENERIC_WRITE, OPEN_EXISTING);
  const HANDLE err = InheritedFile(dir.File(".stderr"), GENERIC_WRITE, CREATE_ALWAYS);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in;
  startup.hStdOutput = out;
  startup.hStdError = err;
  std::wstring command =
      WideText("\"" + std::filesystem::path(KELVARO_CONVERT_BINARY).make_preferred().string() + "\" " + arguments);
  PROCESS_INFORMATION process{};
  RunOutcome run{~DWORD{0}, {}, {}};
  if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, WideText(dir.path().string()).c_str(),
                     &startup, &process) != 0) {
    WaitForSingleObject(process.hProcess, INFINITE);
    GetExitCodeProcess(process.hProcess, &run.status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  for (const HANDLE handle : {in, out, err}) CloseHandle(handle);
  run.out = ReadBytes(dir.File(".stdout"));
  run.err = ReadBytes(dir.File(".stderr"));
  std::filesystem::remove(dir.File(".stdout"));
  std::filesystem::remove(dir.File(".stderr"));
  return run;
}

// Standard output takes the bytes as they are: one CR before each LF.
TEST(ConvertCommandOnWindows, WritesCrLfToStandardOutput) {
  const ScopedTempDir dir;
  WriteBytes(dir.File("car.pov"), kCarScene);
  const RunOutcome run = Convert(dir, "--block car.pov");
  EXPECT_EQ(run.status, 0u);
  EXPECT_EQ(run.err, "");
  ASSERT_TRUE(run.out.starts_with("0 Generated from POV-file: car.pov  ")) << run.out;
  EXPECT_TRUE(run.out.ends_with("\r\n\r\n" + std::string(kCarLine))) << run.out;
  EXPECT_EQ(run.out.find("\r\r"), std::string::npos);
}

// "\" joins the folder and the name, a recorded drive is dropped, a device name is
// no file, and the scene is never replaced, under whichever separators it is named.
TEST(ConvertCommandOnWindows, OutDirFollowsWindowsFileNames) {
  // No name recorded: the output is named after the scene.
  constexpr std::string_view kUnnamed = "#declare models_slash_test_dot_dat = union {\n}\n";
  const ScopedTempDir dir;
  std::filesystem::create_directories(dir.File("out/sub"));
  WriteBytes(dir.File("car.pov"), kCarScene);
  WriteBytes(dir.File("device.pov"),
             "// Input file: C:\\models\\con.dat\n#declare C_colon__slash_models_slash_con_dot_dat = union {\n}\n");
  WriteBytes(dir.File("out/sub/self.dat"), kUnnamed);
  const RunOutcome run = Convert(dir, "--out-dir out/sub car.pov device.pov out\\sub\\self.dat");
  EXPECT_EQ(run.status, 1u);
  // Messages are text: Windows ends their lines with CR LF.
  EXPECT_EQ(run.err,
            "car.pov: wrote out/sub\\car.dat (1 type-1 lines)\r\n"
            "device.pov: out/sub\\con.dat is not a regular file.\r\n"
            "out\\sub\\self.dat: out/sub\\self.dat is the scene itself, which its result never replaces.\r\n");
  EXPECT_TRUE(ReadBytes(dir.File("out/sub/car.dat")).ends_with(kCarLine));
  EXPECT_EQ(ReadBytes(dir.File("out/sub/self.dat")), kUnnamed);
}

// The system's reason follows the fixed text; a redirect onto the scene holds it open
// for writing, which the scene's reading refuses.
TEST(ConvertCommandOnWindows, SaysWhyAFileCannotBeUsed) {
  const ScopedTempDir dir;
  WriteBytes(dir.File("car.pov"), kCarScene);
  const RunOutcome folder = Convert(dir, "--out-dir nowhere car.pov");
  EXPECT_EQ(folder.status, 1u);
  EXPECT_EQ(folder.err, "kelvaro-convert: Cannot write into folder nowhere: no such folder.\r\n");
  const RunOutcome output = Convert(dir, "car.pov -o nowhere\\car.dat");
  EXPECT_EQ(output.status, 1u);
  EXPECT_EQ(output.err, "car.pov: Cannot create file nowhere\\car.dat: no such folder.\r\n");
  const RunOutcome onto_scene = Convert(dir, "car.pov", "car.pov");
  EXPECT_EQ(onto_scene.status, 1u);
  EXPECT_EQ(onto_scene.err, "car.pov: Cannot open file car.pov: another program has it open.\r\n");
  EXPECT_EQ(ReadBytes(dir.File("car.pov")), kCarScene);
}

}  // namespace
}  // namespace kelvaro
