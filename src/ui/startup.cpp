#include "ui/startup.h"

#include "conversion/error.h"

namespace kelvaro {

std::unique_ptr<TForm1> StartWindow(const QStringList& arguments, WindowDialogs& dialogs, HeaderClock clock) {
  if (arguments.size() > 2) throw Error(std::string(kTooManyScenes));
  auto form = std::make_unique<TForm1>(dialogs, std::move(clock));
  // Shown first, so that a failure of the load is reported over the window.
  form->show();
  if (arguments.size() == 2) form->FilenameEdit1->setText(arguments[1]);
  return form;
}

}  // namespace kelvaro
