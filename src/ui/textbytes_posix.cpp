/*
 * Converts file names both ways through QFile's file-system encoding and leaves separators as they
 * stand.
 */
#include <QFile>

#include "ui/textbytes.h"

namespace kelvaro {

std::string FileNameBytes(const QString& name) { return QFile::encodeName(name).toStdString(); }

QString FileNameText(std::string_view name) {
  return QFile::decodeName(QByteArray(name.data(), static_cast<qsizetype>(name.size())));
}

}  // namespace kelvaro
