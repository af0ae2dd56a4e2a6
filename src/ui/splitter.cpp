/*
 * Turns a drag of the bar into a new fixed height for the area below. The press installs an
 * application-wide event filter, moves only shift the rubber-band line, and the release sets the
 * height. Both the release and Esc go through EndDrag, which removes the filter again.
 */
#include "ui/splitter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRubberBand>
#include <algorithm>

namespace kelvaro {

Splitter::Splitter(QWidget* above, QWidget* area, QWidget* parent)
    : QFrame(parent), above_(above), area_(area), line_(new QRubberBand(QRubberBand::Line, parent)) {
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setFixedHeight(kThickness);
  setCursor(Qt::SplitVCursor);
  line_->hide();
}

int Splitter::HeldHeight(int wanted, int parent_height, int kept_above) {
  // In a parent 400 high with 100 kept above, at most 297 is left: 350 wanted gives 297, 31 stays
  // 31, and 30 gives 0.
  const int height = std::min(wanted, parent_height - std::max(kMinSize, kept_above) - kThickness);
  return height <= kMinSize ? 0 : height;
}

int Splitter::HeightAt(int y) const {
  // The bar stays in place until the release, so y and press_y_ share one origin; moving up makes
  // y smaller and the area higher.
  return HeldHeight(area_->height() + press_y_ - y, parentWidget()->height(), above_->minimumHeight());
}

void Splitter::ShowLine() {
  // Where the bar will stand: right above the area at its new height.
  line_->setGeometry(x(), y() + area_->height() - new_height_, width(), kThickness);
  line_->raise();
  line_->show();
}

void Splitter::EndDrag() {
  dragging_ = false;
  line_->hide();
  qApp->removeEventFilter(this);
}

void Splitter::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QFrame::mousePressEvent(event);
  dragging_ = true;
  press_y_ = event->position().toPoint().y();
  new_height_ = area_->height();
  // Esc must reach the bar wherever the keyboard focus is, before the focus widget.
  qApp->installEventFilter(this);
  ShowLine();
}

void Splitter::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) return QFrame::mouseMoveEvent(event);
  new_height_ = HeightAt(event->position().toPoint().y());
  ShowLine();
}

void Splitter::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !dragging_) return QFrame::mouseReleaseEvent(event);
  new_height_ = HeightAt(event->position().toPoint().y());
  EndDrag();
  area_->setFixedHeight(new_height_);
}

bool Splitter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape) {
    return QFrame::eventFilter(watched, event);
  }
  // The area's height has not been touched yet, so nothing needs restoring. Returning true keeps
  // this Esc from the focus widget, where it might do something else.
  EndDrag();
  return true;
}

}  // namespace kelvaro
