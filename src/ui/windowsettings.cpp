#include "ui/windowsettings.h"

#include <QSettings>

namespace kelvaro {

namespace {

const QString kWholeModelKey = QStringLiteral("window/wholeModel");
const QString kLibraryFolderKey = QStringLiteral("library/folder");

QSettings UserSettings() { return QSettings(QStringLiteral("Kelvaro"), QStringLiteral("Kelvaro")); }

}  // namespace

bool RememberedWholeModel() { return UserSettings().value(kWholeModelKey, false).toBool(); }

void RememberWholeModel(bool whole_model) { UserSettings().setValue(kWholeModelKey, whole_model); }

QString RememberedLibraryFolder() { return UserSettings().value(kLibraryFolderKey).toString(); }

void RememberLibraryFolder(const QString& folder) { UserSettings().setValue(kLibraryFolderKey, folder); }

}  // namespace kelvaro
