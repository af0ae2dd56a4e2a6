#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include "ui/windowicon.h"

namespace kelvaro {

QIcon KelvaroIcon() {
  // Drawn here rather than left to an image plugin, which a system may lack.
  QSvgRenderer drawing(QStringLiteral(":/kelvaro/kelvaro.svg"));
  QIcon icon;
  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    drawing.render(&painter);
    painter.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

}  // namespace kelvaro
