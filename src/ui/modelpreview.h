#pragma once

#include <QFutureWatcher>
#include <QImage>
#include <QPoint>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "preview/camera.h"
#include "preview/flattener.h"
#include "preview/model_loader.h"

class QLabel;

namespace kelvaro {

/// The picture of the result beside the result list. It draws in a worker thread, so the
/// window never waits: a picture whose model or view changed meanwhile is thrown away and
/// drawn again. Dragging turns the model, the wheel zooms and a double click goes back to
/// the default view. Under the picture a line names the parts the library lacks, or says
/// that without a library each part is a box.
class ModelPreview final : public QWidget {
  Q_OBJECT

 public:
  explicit ModelPreview(QWidget* parent = nullptr);
  ~ModelPreview() override;

  /// Draws the model text (a whole model with its sections, or a classic result) from the
  /// library in that folder, or as boxes without one. The library is indexed again only when
  /// the folder changes.
  void ShowModel(std::string_view model_text, const std::optional<std::string>& library_folder);

  /// The last picture drawn for the current model and view; null while none is.
  const QImage& Picture() const { return picture_; }
  /// Whether a drawing is under way or waits.
  bool IsDrawing() const { return drawing_; }
  const ViewAngles& View() const { return view_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  struct Drawn;

  /// Starts drawing the current model and view, or asks for it once the running one ends.
  void Redraw();
  void Start();
  void Finished();
  QRect PictureArea() const;

  QLabel* notice_;
  QFutureWatcher<std::shared_ptr<const Drawn>> watcher_;
  /// Counts the models shown, so that a picture of an older one is recognised.
  unsigned model_generation_ = 0;
  std::shared_ptr<const std::string> model_text_;
  std::optional<std::string> library_folder_;
  std::shared_ptr<const ModelLoader> loader_;
  /// The current model, flattened once; views of it only draw again.
  std::shared_ptr<const FlatModel> flat_;
  unsigned flat_generation_ = 0;
  ViewAngles view_;
  /// From the start of a drawing until its picture is taken or thrown away.
  bool drawing_ = false;
  bool redraw_pending_ = false;
  QImage picture_;
  QPoint drag_start_;
  ViewAngles drag_start_view_;
};

}  // namespace kelvaro
