#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>

namespace kelvaro {

/// Uninitialised memory for what grows to megabytes: a scene's bytes, its table of
/// lines, a result. Faulting in tens of megabytes 4 KiB at a time costs more than
/// filling them, so where the system offers huge pages they back every buffer of
/// 2 MiB or more; elsewhere it is plain heap memory. Move-only.
class LargeBuffer {
 public:
  LargeBuffer() = default;
  /// Throws std::bad_alloc.
  explicit LargeBuffer(std::size_t capacity);
  /// Gives back memory that came from elsewhere, such as a file's bytes mapped
  /// read-only, which are then never written.
  using Release = void (*)(char* data, std::size_t capacity);
  /// Takes over such memory; release gives it back.
  LargeBuffer(char* data, std::size_t capacity, Release release)
      : data_(data), capacity_(capacity), release_(release) {}
  LargeBuffer(LargeBuffer&& other) noexcept;
  LargeBuffer& operator=(LargeBuffer&& other) noexcept;
  ~LargeBuffer();

  char* data() { return data_; }
  const char* data() const { return data_; }
  std::size_t capacity() const { return capacity_; }

 private:
  char* data_ = nullptr;
  std::size_t capacity_ = 0;
  Release release_ = nullptr;
};

/// A growing array of plain values in a LargeBuffer, with the few operations of
/// std::vector that the tables of lines use.
template <typename T>
class LargeArray {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T* data() { return reinterpret_cast<T*>(buffer_.data()); }
  const T* data() const { return reinterpret_cast<const T*>(buffer_.data()); }
  T& operator[](std::size_t index) { return data()[index]; }
  const T& operator[](std::size_t index) const { return data()[index]; }
  const T* begin() const { return data(); }
  const T* end() const { return data() + size_; }

  void clear() { size_ = 0; }
  /// Drops the values from count on; count <= size().
  void Shrink(std::size_t count) { size_ = count; }
  /// Room for count values in all; throws std::bad_alloc.
  void reserve(std::size_t count) {
    if (count <= buffer_.capacity() / sizeof(T)) return;
    if (count > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_alloc();
    LargeBuffer larger(count * sizeof(T));
    if (size_ != 0) std::memcpy(larger.data(), buffer_.data(), size_ * sizeof(T));
    buffer_ = std::move(larger);
  }
  void push_back(T value) {
    if (size_ == buffer_.capacity() / sizeof(T)) Grow(1);
    data()[size_++] = value;
  }
  /// Adds count values at the end, left for the caller to set, and returns the first.
  T* Extend(std::size_t count) {
    if (count > buffer_.capacity() / sizeof(T) - size_) Grow(count);
    T* const added = data() + size_;
    size_ += count;
    return added;
  }
  /// Inserts count values before the first, left for the caller to set; for the
  /// rare line put in front of a whole result.
  T* ExtendAtFront(std::size_t count) {
    Extend(count);
    std::memmove(data() + count, data(), (size_ - count) * sizeof(T));
    return data();
  }

 private:
  // Doubling keeps the copies of a growing array to its final size in all.
  void Grow(std::size_t more) {
    const std::size_t capacity = buffer_.capacity() / sizeof(T);
    reserve(std::max({size_ + more, capacity * 2, std::size_t{256}}));
  }

  LargeBuffer buffer_;
  std::size_t size_ = 0;
};

}  // namespace kelvaro
