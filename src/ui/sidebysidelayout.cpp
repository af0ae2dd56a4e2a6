/*
 * Divides the given rectangle between the first two items at full height, with LeftWidth deciding
 * where the border falls. The size hints take the tallest item, while the minimum width counts the
 * first item alone. The layout owns its items until takeAt hands them out.
 */
#include "ui/sidebysidelayout.h"

#include <algorithm>

namespace kelvaro {

SideBySideLayout::SideBySideLayout(QWidget* parent, int designed_width, int left_width)
    : QLayout(parent), designed_width_(designed_width), left_width_(left_width) {
  setContentsMargins(0, 0, 0, 0);
}

SideBySideLayout::~SideBySideLayout() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void SideBySideLayout::addItem(QLayoutItem* item) { items_.append(item); }

// Gives null for an index out of range, which is how Qt's walks over a layout find the end.
QLayoutItem* SideBySideLayout::itemAt(int index) const { return items_.value(index); }

QLayoutItem* SideBySideLayout::takeAt(int index) {
  return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

int SideBySideLayout::count() const { return static_cast<int>(items_.size()); }

QSize SideBySideLayout::sizeHint() const {
  QSize hint(designed_width_, 0);
  for (const QLayoutItem* item : items_) hint.setHeight(std::max(hint.height(), item->sizeHint().height()));
  return hint.expandedTo(minimumSize());
}

QSize SideBySideLayout::minimumSize() const {
  // On a screen too small for both, the picture gives way to the lists.
  QSize minimum(items_.empty() ? 0 : items_[0]->minimumSize().width(), 0);
  for (const QLayoutItem* item : items_) minimum.setHeight(std::max(minimum.height(), item->minimumSize().height()));
  return minimum;
}

int SideBySideLayout::LeftWidth(int width) const {
  const int left_minimum = items_.empty() ? 0 : items_[0]->minimumSize().width();
  const int right_minimum = items_.size() < 2 ? 0 : items_[1]->minimumSize().width();
  const int wanted = left_width_ + std::max(0, width - designed_width_) / 4;
  // The left minimum is applied last and so wins. Designed as 800 with 300 on the left, a width of
  // 1000 gives 350; at 700 with a right minimum of 450 the left gets 250, or 260 if that is its
  // own minimum.
  return std::max(left_minimum, std::min(wanted, width - right_minimum));
}

void SideBySideLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  if (items_.empty()) return;
  const int left = items_.size() < 2 ? rect.width() : LeftWidth(rect.width());
  items_[0]->setGeometry(QRect(rect.left(), rect.top(), left, rect.height()));
  if (items_.size() >= 2) {
    items_[1]->setGeometry(QRect(rect.left() + left, rect.top(), std::max(0, rect.width() - left), rect.height()));
  }
}

}  // namespace kelvaro
