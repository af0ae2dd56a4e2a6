/*
 * Converts between bytes and window text, with one decoding for each kind of text.
 */
#include "ui/textbytes.h"

#include <QFile>
#include <QStringDecoder>

namespace kelvaro {

QString LineText(std::string_view line) {
  return QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size()));
}

std::string FileNameBytes(const QString& name) { return QFile::encodeName(name).toStdString(); }

QString FileNameText(std::string_view name) {
  return QFile::decodeName(QByteArray(name.data(), static_cast<qsizetype>(name.size())));
}

QString MessageText(std::string_view message) {
  // Stateless makes a sequence cut off at the end an error too, instead of holding it for a next
  // call, so such a message falls back to Latin-1.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(QByteArrayView(message.data(), static_cast<qsizetype>(message.size())));
  return utf8.hasError() ? LineText(message) : text;
}

}  // namespace kelvaro
