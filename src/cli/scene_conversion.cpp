#include "cli/scene_conversion.h"

#include <unistd.h>

#include <cerrno>

#include "conversion/error.h"
#include "files/file_rules.h"
#include "files/result_file.h"
#include "files/source_file.h"

namespace kelvaro {

ConvertedScene ConvertScene(std::string_view scene, const HeaderClock& clock) {
  if (!IsExistingFile(scene)) throw Error(FillMessage(kCannotOpenFile, scene));
  SourceList source;
  LoadSourceFile(scene, source);
  ConvertedScene converted;
  converted.model = AutoSelectModel(source, converted.result);
  RunConversion(source, converted.model.layout, scene, clock, converted.result);
  return converted;
}

void WriteResultToStandardOutput(const ResultList& result) {
  std::string text;
  for (const std::string& line : result) {
    text += line;
    text += "\r\n";
  }
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t count = ::write(STDOUT_FILENO, text.data() + written, text.size() - written);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) throw Error(std::string(kStreamWriteError));
    written += static_cast<std::size_t>(count);
  }
}

}  // namespace kelvaro
