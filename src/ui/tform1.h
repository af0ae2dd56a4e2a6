#pragma once

#include <QWidget>
#include <optional>
#include <string>

#include "conversion/conversion_run.h"
#include "conversion/scene_controller.h"
#include "files/part_library_folder.h"
#include "ui/filenameedit.h"
#include "ui/linelistmodel.h"
#include "ui/modelpreview.h"
#include "ui/savedialog.h"
#include "ui/splitter.h"
#include "ui/statusline.h"
#include "ui/windowdialogs.h"

class QCheckBox;
class QFrame;
class QLabel;
class QListView;
class QToolButton;

namespace kelvaro {

/// The main window. At the top the file-name edit and the input name; below them the
/// source list; then the splitter and the result area with "Rescan", "Save...",
/// "Whole model" and "Library...", the notice bar and the result list; right of both
/// lists the picture of the result. Each change of the edit's text loads, selects and
/// converts the scene it names, through the scene controller.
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
  /// chosen, the window finds one itself (see FindLibrary).
  void SpeedButton4Click();
  /// Enter in the edit: loads the scene it names again, or says that it names no file.
  void FilenameEdit1Return();
  /// A name chosen with the browse button that names no file is said so.
  void FilenameEdit1Browsed();
  /// F1: the version, the writers read and the licence.
  void ShowAbout();

  // The controls, owned by the window. From top to bottom the user sees: the source
  // area (Panel3) with its bar (Panel4: FilenameEdit1 over Label1) above ListBox1;
  // Splitter1; the result area (Panel1) with its bar (Panel2: "Rescan", "Save...",
  // "Whole model", "Library..."), the notice bar (Panel5 with Label2) while it has
  // something to say, and ListBox2. Right of both, the picture's area (Panel6).
  // Under all of them, StatusBar1 says what the last load, Rescan or Save did.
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
  StatusLine* StatusBar1;
  /// The picture's area, right of both lists, and the picture of the result in it.
  QFrame* Panel6;
  ModelPreview* Preview;

 protected:
  /// Remembers the window's place, size and result area for the next run.
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // The constructor's steps, in order.
  void SetUpWindow();
  void CreateSourceArea();
  void CreateResultArea();
  void LayOutAreas();
  void SetUpKeyboard();
  void ConnectHandlers();
  void PlaceAsDesigned();
  /// Shrinks and moves the window into the screen's free area, whatever the scale.
  void FitOnScreen();

  /// Runs a handler for one input event and shows a failure that leaves it.
  void Dispatch(void (TForm1::*handler)());
  /// Reads the scene into the controller and detects its model.
  void LoadSourceFile(const std::string& name);
  /// Selects the model's block in ListBox1 and shows the input name.
  void AutoSelectModel();
  void SetInputName(const std::string& text);
  /// Shows what the last conversion gave: Panel5 while there is something to warn
  /// of, its summary in StatusBar1, and its model in Preview.
  void ShowConversion();
  /// Finds the parts library (see FindLibrary), once at start and after each
  /// choice, and says in SpeedButton4's tool tip which it is and where it was found.
  void ReadLibrary();
  /// Says in StatusBar1 when the edit names no file; true when it does.
  bool SayWhenNoScene();

  WindowDialogs& dialogs_;
  const HeaderClock clock_;
  /// The loaded scene, its model and its result, which the lists show.
  SceneController scene_;
  std::optional<PartLibraryFolder> library_;
  SourceListModel* source_model_;
  ResultListModel* result_model_;
  /// The LDraw file the loaded scene records; Label1 shows it.
  std::string InputName;
};

}  // namespace kelvaro
