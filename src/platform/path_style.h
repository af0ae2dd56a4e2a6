#pragma once

namespace kelvaro {

/// How the system writes file names: with "/" alone between folders, or the
/// Windows way, where "\" and "/" both separate folders and a drive letter and ":"
/// ("C:") start a path.
enum class PathStyle { kPosix, kWindows };

/// The style of the system the program runs on.
PathStyle NativePathStyle();

}  // namespace kelvaro
