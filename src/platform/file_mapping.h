#pragma once

#include <cstddef>
#include <string_view>

#include "conversion/text/large_buffer.h"
#include "platform/input_file.h"

namespace kelvaro {

/// The first `size` bytes of an open file, mapped read-only into memory: the
/// file's own cached pages, with nothing copied or cleared. An empty buffer where
/// the system cannot map the file, where another file is mapped, or where `size`
/// is zero.
///
/// A writer that shortens the file while it is mapped makes reading the lost bytes
/// a fault. That fault writes `fault_message` to standard error and ends the
/// process at once with status 1, so a process that maps its input must have
/// nothing left to clean up while it reads it. Any other fault of that kind goes
/// to the handler it had before.
LargeBuffer MapInputFile(const InputFile& file, std::size_t size, std::string_view fault_message);

}  // namespace kelvaro
