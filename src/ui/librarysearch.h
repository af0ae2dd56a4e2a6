#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace kelvaro {

/// The parts library the window uses, and how it was found, as its tool tip says.
struct FoundLibrary {
  QString folder;
  QString found_by;  ///< "from LDRAWDIR", "as LeoCAD's settings name it (FILE)", ...
};

/// A library another program's settings name, with where they were read.
struct SettingsLibrary {
  QString folder;
  QString found_by;
};

/// Every place the window may find a library, in the order it looks.
struct LibraryPlaces {
  QString chosen;       ///< chosen with "Library..."; empty until one was
  QString environment;  ///< LDRAWDIR's value
  /// The folders LDView's and LeoCAD's settings on this machine name.
  QList<SettingsLibrary> programs;
  QStringList usual;  ///< ~/ldraw, /usr/share/ldraw, C:\LDraw, ...
};

/// The places on this machine: the remembered choice, LDRAWDIR, the settings of
/// LDView and LeoCAD (their files under the user's configuration folder, or on
/// Windows their registry keys) and the usual folders.
LibraryPlaces LibraryPlacesHere();

/// The first library among the places: the user's choice as it stands, then the
/// first of the others that holds a "parts" folder. Nothing when none does.
std::optional<FoundLibrary> FindLibrary(const LibraryPlaces& places);

/// What "Library..." says of the library in its tool tip.
QString LibraryToolTip(const std::optional<FoundLibrary>& library);

}  // namespace kelvaro
