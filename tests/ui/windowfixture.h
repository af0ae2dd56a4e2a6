#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "conversion/conversion_run.h"
#include "ui/tform1.h"
#include "ui/windowdialogs.h"

class QAbstractItemView;

namespace kelvaro {

/// Dialogs that answer from a script and record what they were asked, so that no
/// test waits for a person. A dialog without a scripted answer counts as
/// unexpected and is cancelled. The save dialog asks as the system's does: a name
/// of an existing file takes the next replace answer, and a declined one goes back
/// to the dialog, which takes the next save answer.
class ScriptedDialogs final : public WindowDialogs {
 public:
  struct Report {
    QString title;
    QString text;
  };

  std::deque<std::optional<FileDialogChoice>> open_answers;
  std::deque<std::optional<FileDialogChoice>> save_answers;
  std::vector<FileDialogSetup> open_requests;
  std::vector<FileDialogSetup> save_requests;
  std::deque<bool> replace_answers;
  std::vector<QString> replace_questions;  ///< the existing files asked about
  std::deque<std::optional<QString>> folder_answers;
  std::vector<FileDialogSetup> folder_requests;
  std::vector<Report> errors;
  std::vector<Report> abouts;
  int unexpected = 0;

  std::optional<FileDialogChoice> OpenFileName(QWidget* parent, const FileDialogSetup& setup) override;
  std::optional<FileDialogChoice> SaveFileName(QWidget* parent, const FileDialogSetup& setup) override;
  std::optional<QString> ExistingFolder(QWidget* parent, const FileDialogSetup& setup) override;
  void ShowError(QWidget* parent, const QString& title, const QString& text) override;
  void ShowAbout(QWidget* parent, const QString& title, const QString& text) override;
};

/// A fixed clock: 2001-02-23 17:07:09 with the fallback settings, which header
/// line 1 writes as "2/23/01, 5:07:09 pm".
HeaderClock FixedClock();
inline constexpr char kFixedDateTime[] = "2/23/01, 5:07:09 pm";

/// Header line 1 for a scene of that name.
QString FirstHeaderLine(const QString& scene_name);

/// A name as the window shows and writes it: with "\" between its parts on Windows,
/// whose file dialogs and drops give "/".
QString Shown(const QString& name);

/// A small scene: its name line records car.dat; its block (rows 3 to 5) holds two
/// object lines around a comment. A fraction shows the decimal separator.
extern const QByteArray kCarScene;
inline constexpr int kCarBlockFirstRow = 3;
inline constexpr int kCarBlockLastRow = 5;
extern const QString kCarLine1;  ///< the result of row 3
extern const QString kCarLine2;  ///< the result of row 5

/// kCarScene with that many comment lines before its block, which then starts at row
/// kCarBlockFirstRow + comment_lines.
QByteArray LongCarScene(int comment_lines);

/// The whole result list for a load of kCarScene under that name.
QStringList CarResult(const QString& scene_name);

/// The header lines of every result for a scene of that name, the empty line included.
QStringList HeaderLines(const QString& scene_name);

/// A scene as L3P 1.4 writes a multi-part model. Its main model train.ldr (rows 14
/// to 22) places a brick (row 17) and its one sub-model twice (rows 19 and 22); the
/// sub-model's block (rows 6 to 8) keeps the name's case, Wheel.ldr, in its
/// "// Name:" line.
extern const QByteArray kTrainScene;
inline constexpr int kTrainMainFirstRow = 14;
inline constexpr int kTrainMainLastRow = 22;
inline constexpr int kTrainBrickRow = 17;
inline constexpr int kTrainFrontWheelRow = 19;
inline constexpr int kTrainRearWheelRow = 22;

/// The result lists of a load of kTrainScene under that name.
QStringList TrainClassicResult(const QString& scene_name);
QStringList TrainWholeModel(const QString& scene_name);

/// Points the user's settings into the folder as INI files, so that no test reads or
/// changes the real ones, nor the registry of a Wine prefix that tests share; on
/// POSIX systems the configuration and home folders too, so that no test finds the
/// user's parts library or the settings of the user's other programs.
void UseSettingsIn(const QTemporaryDir& folder);

/// A window over scripted dialogs and the fixed clock, a folder for its files, and
/// settings of its own. They start empty for a first run; otherwise they hold the
/// classic result as the user's earlier choice, which most cases are about.
struct WindowFixture {
  enum class Settings { kClassicChosen, kFirstRun };
  explicit WindowFixture(Settings start = Settings::kClassicChosen);

  /// Writes a file into the folder; returns its full name.
  QString Write(const QString& file_name, const QByteArray& bytes) const;

  /// Closes the window and opens a new one over the same settings, as a new run would.
  void Restart();

  QTemporaryDir folder;
  QTemporaryDir settings;
  ScriptedDialogs dialogs;
  std::unique_ptr<TForm1> form;
};

/// Makes a socket at the path: an entry that is no folder but cannot be opened for
/// reading, even by root. False when it cannot be made. POSIX systems only.
#ifndef _WIN32
bool MakeSocketFile(const QString& path);
#endif

/// The bytes a save writes for those rows: each in Latin-1, then CR LF.
QByteArray SavedBytes(const QStringList& lines);

/// A file's bytes, or "(missing)" when it cannot be read.
QByteArray ReadAll(const QString& path);

/// Every row of a view's model, as shown.
QStringList Rows(const QAbstractItemView& view);

/// The rows selected in a view, in order.
QList<int> SelectedRows(const QAbstractItemView& view);

/// Whether the view shows the whole of the row.
bool RowInView(const QAbstractItemView& view, int row);

}  // namespace kelvaro
