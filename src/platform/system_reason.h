#pragma once

#include <string>
#include <string_view>

namespace kelvaro {

/// What a system error code (errno; on Windows a GetLastError() code) means, in a
/// few fixed words that a message adds after its own text: "permission denied",
/// "it is a folder". A missing entry reads "no such folder" where the folder part
/// of the name is missing as well, else "no such file". Empty for code 0.
std::string SystemReason(int error, std::string_view name);

/// SystemReason of the call that failed last on this thread.
std::string LastSystemReason(std::string_view name);

/// Why the name is no file that can be read: "it is a folder", or what the system
/// answers when the entry is looked up. Empty when a file stands there.
std::string NoFileReason(std::string_view name);

}  // namespace kelvaro
