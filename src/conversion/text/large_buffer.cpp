#include "conversion/text/large_buffer.h"

#include <cstdint>
#include <cstdlib>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace kelvaro {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

#if defined(__linux__)

std::size_t MappedSize(std::size_t capacity) { return (capacity + kHugePage - 1) / kHugePage * kHugePage; }

// Anonymous memory that starts on a huge page, with the advice to back it by huge
// pages; only advice, so without them it works the same. Maps one huge page more
// than asked, then gives back what lies before the boundary and after the end.
char* Allocate(std::size_t capacity) {
  if (capacity < kHugePage) return static_cast<char*>(std::malloc(capacity));
  const std::size_t size = MappedSize(capacity);
  if (size + kHugePage < size) return nullptr;
  void* const mapped = mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return nullptr;
  char* const start = static_cast<char*>(mapped);
  const std::size_t before = (kHugePage - reinterpret_cast<std::uintptr_t>(start) % kHugePage) % kHugePage;
  if (before != 0) munmap(start, before);
  munmap(start + before + size, kHugePage - before);
  madvise(start + before, size, MADV_HUGEPAGE);
  return start + before;
}

void Free(char* data, std::size_t capacity) {
  if (capacity < kHugePage) {
    std::free(data);
  } else {
    munmap(data, MappedSize(capacity));
  }
}

#else

// Elsewhere ordinary memory: Windows, for one, gives large pages only to accounts
// holding a privilege users lack.
char* Allocate(std::size_t capacity) { return static_cast<char*>(std::malloc(capacity)); }

void Free(char* data, std::size_t) { std::free(data); }

#endif

}  // namespace

LargeBuffer::LargeBuffer(std::size_t capacity) : capacity_(capacity), release_(Free) {
  if (capacity == 0) return;
  data_ = Allocate(capacity);
  if (data_ == nullptr) throw std::bad_alloc();
}

LargeBuffer::LargeBuffer(LargeBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      capacity_(std::exchange(other.capacity_, 0)),
      release_(std::exchange(other.release_, nullptr)) {}

LargeBuffer& LargeBuffer::operator=(LargeBuffer&& other) noexcept {
  if (this != &other) {
    if (data_ != nullptr) release_(data_, capacity_);
    data_ = std::exchange(other.data_, nullptr);
    capacity_ = std::exchange(other.capacity_, 0);
    release_ = std::exchange(other.release_, nullptr);
  }
  return *this;
}

LargeBuffer::~LargeBuffer() {
  if (data_ != nullptr) release_(data_, capacity_);
}

}  // namespace kelvaro
