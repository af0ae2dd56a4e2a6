/*
 * Builds the about text from a fixed opening, one line per entry of kWritersRead and the licence,
 * so a new entry there appears without a change here.
 */
#include "ui/aboutbox.h"

#include "conversion/writers_read.h"

namespace kelvaro {

QString AboutText() {
  QString text = QStringLiteral(
      "Kelvaro 1.0\n\n"
      "Turns a POV-Ray scene written from an LDraw model back into the model.\n\n"
      "Reads the scenes of:\n");
  for (const WriterRead& writer : kWritersRead) {
    // Both arguments are filled in together, so a percent sign in a name is not taken as a
    // placeholder.
    text += QStringLiteral("  %1 (%2)\n")
                .arg(QLatin1String(writer.name.data(), static_cast<qsizetype>(writer.name.size())),
                     QLatin1String(writer.versions.data(), static_cast<qsizetype>(writer.versions.size())));
  }
  text += QStringLiteral("\nLicence: no licence has been granted yet; all rights reserved.");
  return text;
}

}  // namespace kelvaro
