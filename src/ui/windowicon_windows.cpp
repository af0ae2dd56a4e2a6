#include <QIcon>

#include "ui/windowicon.h"

namespace kelvaro {

QIcon KelvaroIcon() {
  // Qt for Windows has no SVG module here: the pictures were drawn from the same SVG
  // when the program was built.
  QIcon icon;
  for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
    icon.addFile(QStringLiteral(":/kelvaro/kelvaro-%1.png").arg(size), QSize(size, size));
  }
  return icon;
}

}  // namespace kelvaro
