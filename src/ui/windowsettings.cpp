#include "ui/windowsettings.h"

#include <QSettings>

namespace kelvaro {

namespace {

const QString kWholeModelKey = QStringLiteral("window/wholeModel");
const QString kLibraryFolderKey = QStringLiteral("library/folder");
const QString kSceneFolderKey = QStringLiteral("browse/folder");
const QString kGeometryKey = QStringLiteral("window/geometry");
const QString kResultHeightKey = QStringLiteral("window/resultAreaHeight");
const QString kRecentScenesKey = QStringLiteral("browse/recentScenes");
constexpr qsizetype kRecentScenes = 10;

// In the system's own place (the registry on Windows) unless the default format was
// changed, as tests change it.
QSettings UserSettings() {
  return QSettings(QSettings::defaultFormat(), QSettings::UserScope, QStringLiteral("Kelvaro"),
                   QStringLiteral("Kelvaro"));
}

}  // namespace

bool RememberedWholeModel() { return UserSettings().value(kWholeModelKey, true).toBool(); }

void RememberWholeModel(bool whole_model) { UserSettings().setValue(kWholeModelKey, whole_model); }

QString RememberedLibraryFolder() { return UserSettings().value(kLibraryFolderKey).toString(); }

void RememberLibraryFolder(const QString& folder) { UserSettings().setValue(kLibraryFolderKey, folder); }

QString RememberedSceneFolder() { return UserSettings().value(kSceneFolderKey).toString(); }

void RememberSceneFolder(const QString& folder) { UserSettings().setValue(kSceneFolderKey, folder); }

QStringList RememberedRecentScenes() {
  // Edited by hand, the list may hold anything: ten names at most, none empty.
  QStringList scenes = UserSettings().value(kRecentScenesKey).toStringList();
  scenes.removeAll(QString());
  scenes.removeDuplicates();
  return scenes.mid(0, kRecentScenes);
}

QStringList RememberRecentScene(const QString& scene) {
  QStringList scenes = RememberedRecentScenes();
  scenes.removeAll(scene);
  scenes.prepend(scene);
  scenes = scenes.mid(0, kRecentScenes);
  UserSettings().setValue(kRecentScenesKey, scenes);
  return scenes;
}

QByteArray RememberedWindowGeometry() { return UserSettings().value(kGeometryKey).toByteArray(); }

int RememberedResultAreaHeight() {
  // The settings may be edited by hand: anything but a height is none.
  bool is_number = false;
  const int height = UserSettings().value(kResultHeightKey).toInt(&is_number);
  return is_number && height >= 0 ? height : -1;
}

void RememberWindowLayout(const QByteArray& geometry, int result_area_height) {
  QSettings settings = UserSettings();
  settings.setValue(kGeometryKey, geometry);
  settings.setValue(kResultHeightKey, result_area_height);
}

}  // namespace kelvaro
