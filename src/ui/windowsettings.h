#pragma once

#include <QString>
#include <QStringList>

namespace kelvaro {

/// What the window remembers from one run to the next, in the user's settings
/// (QSettings of organisation and application "Kelvaro", in QSettings' default
/// format: the registry on Windows). Tests choose the INI format in a folder of their
/// own, so that they never touch a registry.

/// Whether the result list shows the whole model: at first it does, since the classic
/// result of a model with sub-models refers to files it does not hold.
bool RememberedWholeModel();
void RememberWholeModel(bool whole_model);

/// The LDraw parts library the user chose in the window; empty until chosen.
QString RememberedLibraryFolder();
void RememberLibraryFolder(const QString& folder);

/// The folder of the last scene loaded, where the browse dialog opens; empty until one was.
QString RememberedSceneFolder();
void RememberSceneFolder(const QString& folder);

/// The scenes loaded last, the latest first, at most ten; empty until one was.
QStringList RememberedRecentScenes();
/// Puts the scene first among the recent ones, once, keeps the ten latest and
/// returns them.
QStringList RememberRecentScene(const QString& scene);

/// The window's place and size (QWidget::saveGeometry) and the result area's height;
/// empty and -1 until the window was first closed. Either may have been edited by
/// hand: the height is -1 when it is no height, and the window bounds both.
QByteArray RememberedWindowGeometry();
int RememberedResultAreaHeight();
void RememberWindowLayout(const QByteArray& geometry, int result_area_height);

}  // namespace kelvaro
