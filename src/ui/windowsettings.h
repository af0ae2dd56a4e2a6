#pragma once

#include <QString>

namespace kelvaro {

/// What the window remembers from one run to the next, in the user's settings
/// (QSettings of organisation and application "Kelvaro"). Tests point QSettings at
/// a folder of their own.

/// Whether the result list shows the whole model; false until the user chose it.
bool RememberedWholeModel();
void RememberWholeModel(bool whole_model);

/// The LDraw parts library the user chose in the window; empty until chosen.
QString RememberedLibraryFolder();
void RememberLibraryFolder(const QString& folder);

}  // namespace kelvaro
