#include "files/source_file.h"

#include <new>
#include <stdexcept>
#include <string>

#include "conversion/error.h"
#include "conversion/large_buffer.h"
#include "platform/input_file.h"

namespace kelvaro {
namespace {

[[noreturn]] void ThrowCannotOpen(std::string_view name) { throw Error(FillMessage(kCannotOpenFile, name)); }

}  // namespace

void LoadSourceFile(std::string_view name, SourceList& source) {
  if (name.find('\0') != std::string_view::npos) ThrowCannotOpen(name);
  // Only a regular file has the size that is read.
  InputFile file(name);
  if (!file.is_open()) ThrowCannotOpen(name);

  SourceList loaded;
  // Running out of memory for the text or its lines is the list refusing a line;
  // the list in hand is only replaced once the whole file is split.
  try {
    std::size_t size = static_cast<std::size_t>(file.size());
    LargeBuffer text(size);
    if (!file.Read(text.data(), size)) ThrowCannotOpen(name);
    if (file.ChangedSinceOpened(size)) throw Error(FillMessage(kChangedWhileRead, name));
    loaded = SourceList::FromBytes(std::move(text), size);
  } catch (const std::bad_alloc&) {
    throw Error(std::string(kUnableToInsertLine));
  } catch (const std::length_error&) {
    throw Error(std::string(kUnableToInsertLine));
  }
  source = std::move(loaded);
}

}  // namespace kelvaro
