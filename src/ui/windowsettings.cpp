#include "ui/windowsettings.h"

#include <QSettings>

namespace kelvaro {

namespace {

const QString kWholeModelKey = QStringLiteral("window/wholeModel");

QSettings UserSettings() { return QSettings(QStringLiteral("Kelvaro"), QStringLiteral("Kelvaro")); }

}  // namespace

bool RememberedWholeModel() { return UserSettings().value(kWholeModelKey, false).toBool(); }

void RememberWholeModel(bool whole_model) { UserSettings().setValue(kWholeModelKey, whole_model); }

}  // namespace kelvaro
