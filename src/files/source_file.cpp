#include "files/source_file.h"

#include <memory>
#include <new>
#include <stdexcept>
#include <string>

#include "conversion/error.h"
#include "conversion/text/large_buffer.h"
#include "files/file_error.h"
#include "platform/file_mapping.h"
#include "platform/input_file.h"
#include "platform/system_reason.h"

namespace kelvaro {
namespace {

[[noreturn]] void ThrowCannotOpen(std::string_view name, std::string reason = {}) {
  throw FileError(FillMessage(kCannotOpenFile, name), std::move(reason));
}

// Only a regular file has the size that is read.
std::unique_ptr<InputFile> OpenSourceFile(std::string_view name) {
  if (name.find('\0') != std::string_view::npos) ThrowCannotOpen(name);
  auto file = std::make_unique<InputFile>(name);
  if (file->is_open()) return file;
  if (file->error() != 0) ThrowCannotOpen(name, SystemReason(file->error(), name));
  const std::string reason = NoFileReason(name);
  ThrowCannotOpen(name, reason.empty() ? "it is not a regular file" : reason);
}

// Running out of memory for the text or its lines is the list refusing a line.
template <typename Load>
void RefuseALineOnNoMemory(Load load) {
  try {
    load();
  } catch (const std::bad_alloc&) {
    throw Error(std::string(kUnableToInsertLine));
  } catch (const std::length_error&) {
    throw Error(std::string(kUnableToInsertLine));
  }
}

// Reads the file's bytes into fresh memory; size is the size read.
LargeBuffer ReadWhole(std::string_view name, InputFile& file, std::size_t& size) {
  size = static_cast<std::size_t>(file.size());
  LargeBuffer text(size);
  std::size_t read = size;
  if (!file.Read(text.data(), read)) ThrowCannotOpen(name, LastSystemReason(name));
  char more = 0;
  std::size_t beyond = 1;
  const bool longer = file.Read(&more, beyond) && beyond == 1;
  if (file.ChangedSinceOpened(size)) throw Error(FillMessage(kChangedWhileRead, name));
  // Files of the system's own (under /proc and /sys) say a size they do not hold,
  // and would say it again on a retry.
  if (read != size || longer) throw Error(FillMessage(kSizeNotHeld, name));
  return text;
}

}  // namespace

// The list in hand is only replaced once the whole file is split.
void LoadSourceFile(std::string_view name, SourceList& source) {
  const std::unique_ptr<InputFile> file = OpenSourceFile(name);
  SourceList loaded;
  RefuseALineOnNoMemory([&] {
    std::size_t size = 0;
    LargeBuffer text = ReadWhole(name, *file, size);
    loaded = SourceList::FromBytes(std::move(text), size);
  });
  source = std::move(loaded);
}

SourceFileWatch::SourceFileWatch(std::string_view name, std::unique_ptr<InputFile> file, std::size_t size)
    : name_(name), file_(std::move(file)), size_(size) {}

SourceFileWatch::SourceFileWatch(SourceFileWatch&&) noexcept = default;

SourceFileWatch::~SourceFileWatch() = default;

void SourceFileWatch::ThrowIfChanged() const {
  if (file_->ChangedSinceOpened(size_)) throw Error(FillMessage(kChangedWhileRead, name_));
}

SourceFileWatch MapSourceFile(std::string_view name, SourceList& source, std::string_view fault_message) {
  std::unique_ptr<InputFile> file = OpenSourceFile(name);
  SourceList loaded;
  std::size_t size = static_cast<std::size_t>(file->size());
  RefuseALineOnNoMemory([&] {
    LargeBuffer bytes = MapInputFile(*file, size, fault_message);
    if (bytes.data() == nullptr) bytes = ReadWhole(name, *file, size);
    loaded = SourceList::FromBytes(std::move(bytes), size);
  });
  source = std::move(loaded);
  return SourceFileWatch(name, std::move(file), size);
}

}  // namespace kelvaro
