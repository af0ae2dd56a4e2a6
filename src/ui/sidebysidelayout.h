#pragma once

#include <QLayout>
#include <QList>

namespace kelvaro {

/// Lays out two widgets side by side over the whole height: the lists on the left,
/// the picture on the right. At the designed width the left one has its designed
/// width; of any width beyond, the picture gets three quarters, so a maximised
/// window gives the picture most of the new room. A narrower window takes from the
/// picture first, then from the lists, down to each one's minimum width; on a screen
/// too small for both the picture gives way.
class SideBySideLayout final : public QLayout {
 public:
  /// designed_width is the whole layout's width as designed, left_width the left
  /// widget's share of it.
  SideBySideLayout(QWidget* parent, int designed_width, int left_width);
  ~SideBySideLayout() override;

  void addItem(QLayoutItem* item) override;
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  int count() const override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  void setGeometry(const QRect& rect) override;

  /// The left widget's width in a layout of that width.
  int LeftWidth(int width) const;

 private:
  QList<QLayoutItem*> items_;
  int designed_width_;
  int left_width_;
};

}  // namespace kelvaro
