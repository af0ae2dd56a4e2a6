/*
 * Turns bytes into text for the window, one character per byte in LineText and as UTF-8 in
 * MessageText.
 */
#include "ui/textbytes.h"

#include <QStringDecoder>

namespace kelvaro {

QString LineText(std::string_view line) {
  return QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size()));
}

QString MessageText(std::string_view message) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(QByteArrayView(message.data(), static_cast<qsizetype>(message.size())));
  // A lone byte E9 is not valid UTF-8 and is read as Latin-1.
  return utf8.hasError() ? LineText(message) : text;
}

}  // namespace kelvaro
