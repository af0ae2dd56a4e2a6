#include "platform/file_mapping.h"

namespace kelvaro {

// Windows reads instead: mapping would pay off the same there, but its faults
// differ and no machine here can measure it.
LargeBuffer MapInputFile(const InputFile&, std::size_t, std::string_view) { return LargeBuffer(); }

}  // namespace kelvaro
