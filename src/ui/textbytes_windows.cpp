#include <QDir>

#include "ui/textbytes.h"

namespace kelvaro {

// The engine takes names as UTF-8 on Windows, not in the ANSI code page that
// QFile::encodeName gives, which holds few of the letters a name may have. Names
// are shown and written with the system's "\"; Qt's dialogs and drops give "/".
std::string FileNameBytes(const QString& name) { return QDir::toNativeSeparators(name).toStdString(); }

QString FileNameText(std::string_view name) {
  return QDir::toNativeSeparators(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
}

}  // namespace kelvaro
