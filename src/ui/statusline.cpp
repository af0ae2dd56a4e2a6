#include "ui/statusline.h"

namespace kelvaro {

namespace {

// A path has no blanks to wrap at: a zero-width space after each separator lets the
// line break there, and shows nothing.
QString WithPathBreaks(QString message) {
  static const QString kBreak(QChar(0x200B));
  return message.replace(QLatin1Char('/'), QLatin1Char('/') + kBreak)
      .replace(QLatin1Char('\\'), QLatin1Char('\\') + kBreak);
}

}  // namespace

StatusLine::StatusLine(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setWordWrap(true);
  setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  setMargin(2);
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  // The line's height while it is empty is one line's.
  setMinimumHeight(fontMetrics().height() + 2 * (margin() + frameWidth()));
}

void StatusLine::showMessage(const QString& message) {
  message_ = message;
  setText(WithPathBreaks(message));
  setToolTip(message);
}

}  // namespace kelvaro
