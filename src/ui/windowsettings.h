#pragma once

namespace kelvaro {

/// What the window remembers from one run to the next, in the user's settings
/// (QSettings of organisation and application "Kelvaro"). Tests point QSettings at
/// a folder of their own.

/// Whether the result list shows the whole model; false until the user chose it.
bool RememberedWholeModel();
void RememberWholeModel(bool whole_model);

}  // namespace kelvaro
