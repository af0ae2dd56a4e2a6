#pragma once

#include <QFutureWatcher>
#include <QImage>
#include <QPoint>
#include <QTimer>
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
/// window never waits: a new model or view stops the drawing under way, which is then drawn
/// again. While a picture is being drawn its area says so. Dragging turns the model (a large
/// one as boxes until the mouse rests), the wheel zooms and a double click goes back to the
/// default view. Under the picture a line names the parts the library lacks, says that
/// without a library each part is a box, or why the picture could not be drawn.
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
  /// Whether the picture shown is the quick one of boxes.
  bool PictureIsCoarse() const { return picture_coarse_; }
  /// Whether a drawing is under way or waits.
  bool IsDrawing() const { return drawing_; }
  /// What the picture's area says over the picture: that it is being drawn, or nothing.
  QString AreaText() const;
  const ViewAngles& View() const { return view_; }

 signals:
  /// A drawing ended: drawn, given up or failed.
  void DrawingEnded();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  struct Drawn;

  /// Starts drawing the current model and view, or, while one is drawn, stops it and asks for
  /// the new one once it has ended.
  void Redraw();
  void Start();
  void Finished();
  void ShowNotice(const QString& text);
  QRect PictureArea() const;
  /// The picture area's size in the screen's pixels.
  QSize PicturePixels() const;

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
  /// The model whose picture failed: other views of it would fail alike.
  std::optional<unsigned> failed_generation_;
  ViewAngles view_;
  /// From the start of a drawing until its picture is taken or thrown away.
  bool drawing_ = false;
  bool redraw_pending_ = false;
  /// The running drawing's stop flag.
  std::shared_ptr<StopFlag> stop_;
  QImage picture_;
  bool picture_coarse_ = false;
  /// While dragging a model whose full picture is slow, the boxes are drawn instead.
  bool want_coarse_ = false;
  bool drawing_coarse_ = false;
  double last_full_seconds_ = 0;
  /// Ends a drag's coarse pictures when the mouse rests.
  QTimer rest_timer_;
  QPoint drag_start_;
  ViewAngles drag_start_view_;
};

}  // namespace kelvaro
