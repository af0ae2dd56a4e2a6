#pragma once

#include <QLabel>
#include <QString>

namespace kelvaro {

/// The line under the window's areas that says what the last load, Rescan or Save
/// did. Unlike a status bar, which cuts a long message off, it wraps the message
/// onto further lines, breaking a long path after its separators, so that all of it
/// can be read; its tool tip holds the message too.
class StatusLine final : public QLabel {
  Q_OBJECT

 public:
  explicit StatusLine(QWidget* parent);

  void showMessage(const QString& message);
  /// The message as given, without the breaks added for wrapping.
  QString currentMessage() const { return message_; }

 private:
  QString message_;
};

}  // namespace kelvaro
