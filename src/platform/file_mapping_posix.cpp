#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>

#include "platform/file_mapping.h"

namespace kelvaro {
namespace {

// The one mapped range and what its fault says, where a signal handler can read
// them: plain storage, never an object's string.
std::atomic<const char*> g_mapped_begin{nullptr};
std::atomic<const char*> g_mapped_end{nullptr};
char g_fault_message[4096];
std::size_t g_fault_length = 0;
struct sigaction g_previous_action {};

extern "C" void EndOnMappingFault(int, siginfo_t* info, void*) {
  const char* const address = static_cast<const char*>(info->si_addr);
  if (address >= g_mapped_begin.load() && address < g_mapped_end.load()) {
    const ssize_t written = write(STDERR_FILENO, g_fault_message, g_fault_length);
    static_cast<void>(written);
    _exit(1);
  }
  // Not a mapped scene's fault: the access is made again on return and meets the
  // handler from before.
  sigaction(SIGBUS, &g_previous_action, nullptr);
}

bool InstallFaultHandler() {
  struct sigaction handler {};
  handler.sa_sigaction = EndOnMappingFault;
  handler.sa_flags = SA_SIGINFO;
  sigemptyset(&handler.sa_mask);
  return sigaction(SIGBUS, &handler, &g_previous_action) == 0;
}

void Unmap(char* data, std::size_t size) {
  g_mapped_end.store(nullptr);
  g_mapped_begin.store(nullptr);
  munmap(data, size);
}

}  // namespace

LargeBuffer MapInputFile(const InputFile& file, std::size_t size, std::string_view fault_message) {
  static const bool installed = InstallFaultHandler();
  if (!installed || size == 0 || g_mapped_begin.load() != nullptr) return LargeBuffer();
  int flags = MAP_PRIVATE;
#ifdef MAP_POPULATE
  // The whole scene is read at once anyway: one call maps every page.
  flags |= MAP_POPULATE;
#endif
  void* const mapped = mmap(nullptr, size, PROT_READ, flags, static_cast<int>(file.native_handle()), 0);
  if (mapped == MAP_FAILED) return LargeBuffer();
  g_fault_length = std::min(fault_message.size(), sizeof g_fault_message);
  std::memcpy(g_fault_message, fault_message.data(), g_fault_length);
  char* const begin = static_cast<char*>(mapped);
  g_mapped_end.store(begin + size);
  g_mapped_begin.store(begin);
  return LargeBuffer(begin, size, Unmap);
}

}  // namespace kelvaro
