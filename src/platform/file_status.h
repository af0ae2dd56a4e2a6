#pragma once

#include <string_view>

namespace kelvaro {

/// What stands under a file name once its links are followed.
enum class EntryKind { kNone, kFolder, kOther };

/// The kind of entry under the name, taken literally ("*" and "?" are ordinary
/// characters). kNone when nothing can be found there. The name holds no zero byte.
EntryKind KindOfEntry(std::string_view name);

/// Whether both names lead to the same existing file, whatever the links and
/// folders on the way. The names hold no zero byte.
bool AreSameFile(std::string_view first, std::string_view second);

}  // namespace kelvaro
