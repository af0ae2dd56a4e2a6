/*
 * Resizes a child whenever its parent is resized, through an event filter that the child owns and
 * that ends with it.
 */
#include "ui/rightanchor.h"

#include <QEvent>
#include <QWidget>
#include <algorithm>

namespace kelvaro {
namespace {

class RightAnchor final : public QObject {
 public:
  // QRect::right() is the last column inside, hence the extra 1: a child at x 4, 185 wide,
  // designed for 597, gets margin 597 - 188 - 1 = 408.
  RightAnchor(QWidget& child, int designed_parent_width)
      : QObject(&child),
        child_(child),
        margin_(designed_parent_width - child.geometry().right() - 1),
        least_width_(child.width()) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize) {
      const int width = child_.parentWidget()->width() - margin_ - child_.x();
      child_.resize(std::max(least_width_, width), child_.height());
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QWidget& child_;
  const int margin_;
  const int least_width_;
};

}  // namespace

void AnchorRightEdge(QWidget& child, int designed_parent_width) {
  child.parentWidget()->installEventFilter(new RightAnchor(child, designed_parent_width));
}

}  // namespace kelvaro
