#pragma once

#include <functional>
#include <string>

namespace kelvaro::testing {

/// Runs the change once, right after the next read() from the file returns, as a
/// writer racing with the reader would. Only for test programs that link
/// change_during_read.cpp, which puts its own read() in front of the C library's.
void ChangeDuringNextRead(const std::string& path, std::function<void()> change);

}  // namespace kelvaro::testing
