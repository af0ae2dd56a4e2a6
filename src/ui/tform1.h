#pragma once

#include <QWidget>
#include <string>

#include "conversion/conversion_run.h"
#include "conversion/ldraw/result_list.h"
#include "conversion/scene_layout.h"
#include "conversion/text/source_list.h"
#include "ui/filenameedit.h"
#include "ui/linelistmodel.h"
#include "ui/savedialog.h"
#include "ui/splitter.h"
#include "ui/windowdialogs.h"

class QCheckBox;
class QFrame;
class QLabel;
class QListView;
class QToolButton;

namespace kelvaro {

/// The main window. At the top the file-name edit and the input name; below them the
/// source list; then the splitter and the result area with "Rescan", "Save..." and
/// "Whole model". Each change of the edit's text loads, selects and converts the
/// scene it names.
///
/// The handlers throw the engine's failures; the window runs them for its input
/// events through one dispatch that shows a failure in a message box and goes on,
/// leaving the lists as far as the failed step got.
class TForm1 final : public QWidget {
  Q_OBJECT

 public:
  /// Builds the window at its designed place and size, both lists and the edit
  /// empty; nothing is loaded. The clock gives the date and time of the result's
  /// first header line.
  TForm1(WindowDialogs& dialogs, HeaderClock clock, QWidget* parent = nullptr);

  /// The load sequence, run at every change of the edit's text: when the edit's
  /// FileName is an existing file, load it, select its model, convert, and let the
  /// save dialog open in its folder next time. A failure ends the sequence at its step.
  void FilenameEdit1Change();
  /// "Rescan": rebuilds the result list from the lines selected in ListBox1, as the
  /// classic result or, with "Whole model" ticked, as the whole model, whose main
  /// section comes from the selection and whose sub-models come whole from their
  /// blocks. Throws the failure of a line, leaving the lines made before it.
  void SpeedButton3Click();
  /// "Save...": asks for a name and writes the result list to it; a cancelled
  /// dialog writes nothing.
  void SpeedButton2Click();
  /// "Whole model" ticked or cleared: remembered for the next run, and the result
  /// list is converted again as by "Rescan".
  void CheckBox1Click();
  /// "Library...": asks for the LDraw parts library that names LGEO's parts exactly,
  /// remembers it for the next run, and loads the scene again with it. Until one is
  /// chosen, the library is the one that LDRAWDIR names.
  void SpeedButton4Click();

  // The controls, owned by the window, as the user sees them from top to bottom:
  // the result area (Panel1) with its bar (Panel2) and, under the bar, the notice
  // that the result leaves out sub-models (Panel5); the source area (Panel3) with
  // its bar (Panel4); Splitter1 between the areas.
  QFrame* Panel1;
  QListView* ListBox2;
  QFrame* Panel2;
  QToolButton* SpeedButton3;
  QFrame* Panel3;
  QListView* ListBox1;
  QFrame* Panel4;
  FilenameEdit* FilenameEdit1;
  SaveDialog* SaveDialog1;
  QLabel* Label1;
  Splitter* Splitter1;
  QToolButton* SpeedButton2;
  QCheckBox* CheckBox1;
  QFrame* Panel5;
  QLabel* Label2;
  QToolButton* SpeedButton4;

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  /// Runs a handler for one input event and shows a failure that leaves it.
  void Dispatch(void (TForm1::*handler)());
  void LoadSourceFile(const std::string& name);
  void AutoSelectModel();
  void SetInputName(const std::string& text);
  /// Shows Panel5 with the model's notice, and while the model has sub-models that
  /// the classic result leaves out.
  void ShowSubmodelNotice();
  /// Says in SpeedButton4's tool tip which library names the parts.
  void ShowLibraryFolder();

  WindowDialogs& dialogs_;
  const HeaderClock clock_;
  SourceList source_;
  ResultList result_;
  /// The loaded scene's model, with the layout that reads it.
  DetectedModel model_;
  SourceListModel* source_model_;
  ResultListModel* result_model_;
  /// The LDraw file the loaded scene records; Label1 shows it.
  std::string InputName;
};

}  // namespace kelvaro
