#pragma once

#include <QStringList>
#include <memory>
#include <string_view>

#include "conversion/conversion_run.h"
#include "ui/tform1.h"
#include "ui/windowdialogs.h"

namespace kelvaro {

inline constexpr std::string_view kWindowUsage = "Usage: kelvaro [SCENE]\n";
inline constexpr std::string_view kTooManyScenes = "one scene at most";

/// Starts the window for the command line "kelvaro [SCENE]" (the program's own name
/// first, Qt's options already taken out): shows it and, when a scene is named, puts
/// the name into the edit exactly as given, which loads it as typing it would. A
/// failure of that load is reported in the window, as any other. Throws Error
/// kTooManyScenes for more than one argument, before any window exists.
std::unique_ptr<TForm1> StartWindow(const QStringList& arguments, WindowDialogs& dialogs, HeaderClock clock);

}  // namespace kelvaro
