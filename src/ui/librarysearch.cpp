/*
 * Finds the LDraw parts library in two steps: LibraryPlacesHere gathers the candidate folders from
 * settings, environment and fixed paths without testing them, and FindLibrary then picks one by
 * order and by a look at the disk. The reason for the pick travels along as found_by, which
 * LibraryToolTip puts into words. An empty folder stands for a place that names nothing.
 */
#include "ui/librarysearch.h"

#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QSettings>
#include <QStandardPaths>

#include "ui/windowsettings.h"

namespace kelvaro {

namespace {

// Whether the folder is an LDraw library: it holds "parts", in either case.
bool HoldsParts(const QString& folder) {
  // An empty path would make QDir mean the working folder, and a "parts" there would pass off an
  // unset place as a library.
  if (folder.isEmpty()) return false;
  const QDir library(folder);
  return QFileInfo(library.filePath(QStringLiteral("parts"))).isDir() ||
         QFileInfo(library.filePath(QStringLiteral("PARTS"))).isDir();
}

// The value under the first of the keys that the settings hold.
SettingsLibrary ReadSetting(QSettings& settings, const QString& program, const QStringList& keys) {
  // An empty value counts as missing, so the search goes on to the next key.
  for (const QString& key : keys) {
    const QString folder = settings.value(key).toString();
    if (!folder.isEmpty()) {
      return {
          QDir::fromNativeSeparators(folder),
          QStringLiteral("as %1's settings name it (%2)").arg(program, QDir::toNativeSeparators(settings.fileName()))};
    }
  }
  // The empty entry stays in the list; HoldsParts turns it down later.
  return {};
}

QList<SettingsLibrary> ProgramLibraries() {
  QList<SettingsLibrary> found;
#ifdef Q_OS_WIN
  QSettings ldview(QStringLiteral("HKEY_CURRENT_USER\\Software\\Travis Cobbs\\LDView"), QSettings::NativeFormat);
  QSettings leocad(QStringLiteral("HKEY_CURRENT_USER\\Software\\LeoCAD Software\\LeoCAD"), QSettings::NativeFormat);
#else
  // Both keep Qt's settings files in the user's configuration folder.
  const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  QSettings ldview(config + QStringLiteral("/LDView/LDView.conf"), QSettings::IniFormat);
  QSettings leocad(config + QStringLiteral("/LeoCAD Software/LeoCAD.conf"), QSettings::IniFormat);
#endif
  // LDView goes in before LeoCAD, and FindLibrary keeps that order when both name a library.
  found << ReadSetting(
      ldview, QStringLiteral("LDView"),
      {QStringLiteral("LDrawDir"), QStringLiteral("LDView/LDrawDir"), QStringLiteral("General/LDrawDir")});
  found << ReadSetting(leocad, QStringLiteral("LeoCAD"), {QStringLiteral("Settings/PartsLibrary")});
  return found;
}

}  // namespace

LibraryPlaces LibraryPlacesHere() {
  LibraryPlaces places;
  places.chosen = RememberedLibraryFolder();
  // An unset variable gives an empty string, which FindLibrary passes over.
  places.environment = QProcessEnvironment::systemEnvironment().value(QStringLiteral("LDRAWDIR"));
  places.programs = ProgramLibraries();
  places.usual = {QDir::home().filePath(QStringLiteral("ldraw")), QStringLiteral("/usr/share/ldraw"),
                  QStringLiteral("C:/LDraw"), QStringLiteral("C:/Users/Public/Documents/LDraw")};
  return places;
}

std::optional<FoundLibrary> FindLibrary(const LibraryPlaces& places) {
  // The user's own choice stands, whatever it holds now.
  if (!places.chosen.isEmpty()) return FoundLibrary{places.chosen, QStringLiteral("as chosen with Library...")};
  if (HoldsParts(places.environment)) return FoundLibrary{places.environment, QStringLiteral("from LDRAWDIR")};
  // With LDRAWDIR unset, LDView naming a folder without "parts" and LeoCAD naming one that has it,
  // the loop skips the first and returns LeoCAD's.
  for (const SettingsLibrary& program : places.programs) {
    if (HoldsParts(program.folder)) return FoundLibrary{program.folder, program.found_by};
  }
  for (const QString& folder : places.usual) {
    if (HoldsParts(folder)) return FoundLibrary{folder, QStringLiteral("in one of the usual places")};
  }
  return std::nullopt;
}

QString LibraryToolTip(const std::optional<FoundLibrary>& library) {
  if (!library) {
    return QStringLiteral(
        "No LDraw parts library: none chosen, none in LDRAWDIR, LDView's or LeoCAD's settings or the usual "
        "places; LGEO parts keep their plain numbers (Ctrl+L)");
  }
  // Both values are filled in by one arg call, so a "%2" in the folder's name is not replaced.
  return QStringLiteral("LDraw parts library: %1, %2 (Ctrl+L)")
      .arg(QDir::toNativeSeparators(library->folder), library->found_by);
}

}  // namespace kelvaro
