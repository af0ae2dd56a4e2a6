#pragma once

#include <QFrame>

class QRubberBand;

namespace kelvaro {

/// A horizontal bar that sets the height of the area right below it, which keeps
/// that height when the window is resized. A drag with the left button shows a line
/// at the new border and takes effect when the button is released; Esc during the
/// drag cancels it. The new height is held between kMinSize and the parent's height
/// less the room kept above (the minimum height of the area above, at least
/// kMinSize) and the bar itself; kMinSize or less collapses the area to 0, from
/// where it can be dragged open again.
class Splitter final : public QFrame {
  Q_OBJECT

 public:
  static constexpr int kMinSize = 30;
  static constexpr int kThickness = 3;

  /// The areas must sit right above and below the bar in the parent's layout.
  Splitter(QWidget* above, QWidget* area, QWidget* parent);

  bool IsDragging() const { return dragging_; }

  /// The height the bar's rules give the area for a wanted height, in a parent of
  /// that height whose area above keeps that much: held below the parent's height
  /// less the room kept above and the bar, and 0 for kMinSize or less.
  static int HeldHeight(int wanted, int parent_height, int kept_above);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  /// The area's height when the drag ends with the pointer at y (in the bar's coordinates).
  int HeightAt(int y) const;
  void ShowLine();
  void EndDrag();

  QWidget* above_;
  QWidget* area_;
  QRubberBand* line_;
  bool dragging_ = false;
  int press_y_ = 0;
  int new_height_ = 0;
};

}  // namespace kelvaro
