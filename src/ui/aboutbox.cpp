/*
 * Joins fixed text with one line per entry of WritersRead, so the list follows that table's order.
 */
#include "ui/aboutbox.h"

#include "conversion/writer_layouts.h"

namespace kelvaro {

QString AboutText() {
  QString text = QStringLiteral("Kelvaro " KELVARO_VERSION
                                "\n\n"
                                "Turns a POV-Ray scene written from an LDraw model back into the model.\n\n"
                                "Reads the scenes of:\n");
  // Both values go in with one arg call, so a "%2" inside a name stays as text.
  for (const WriterRead& writer : WritersRead())
    text +=
        QStringLiteral("  %1 (%2)\n").arg(QLatin1String(writer.name.c_str()), QLatin1String(writer.versions.c_str()));
  text += QStringLiteral("\nLicence: no licence has been granted yet; all rights reserved.");
  return text;
}

}  // namespace kelvaro
