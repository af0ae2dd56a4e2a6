/*
 * Draws model text as PNG bytes and works out the name of the picture beside a result. The
 * constructor resolves the library folder once and builds the loader from it; Draw reuses that
 * loader with default view angles and the size given at construction. Names left out of the
 * drawing go to standard error, and encoding goes on regardless.
 */
#include "cli/picture_output.h"

#include <cstdio>
#include <string>
#include <vector>

#include "conversion/error.h"
#include "conversion/text/file_name.h"
#include "files/file_rules.h"
#include "files/part_library_folder.h"
#include "preview/model_picture.h"
#include "preview/png_encoder.h"

namespace kelvaro {
namespace {

std::optional<std::string> LibraryFolder() {
  const std::optional<PartLibraryFolder> library = PartLibraryFolder::FromEnvironment();
  if (!library) return std::nullopt;
  return library->Folder();
}

void ReportLeftOut(std::string_view scene, const char* what, const std::vector<std::string>& names) {
  if (names.empty()) return;
  std::string list;
  for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
  std::fprintf(stderr, "%s: picture without %s: %s\n", VisibleText(scene).c_str(), what, VisibleText(list).c_str());
}

}  // namespace

std::string PictureBeside(std::string_view result_path) {
  const std::string_view base = BaseName(result_path);
  // The base name is the tail of the path, so cutting its length off the end keeps the folder and
  // its separator: "out/car.mpd" less the 7 bytes of "car.mpd" leaves "out/".
  return std::string(result_path.substr(0, result_path.size() - base.size())) + WithExtension(base, ".png");
}

PictureOutput::PictureOutput(int width, int height) : loader_(LibraryFolder()), width_(width), height_(height) {
  if (!loader_.HasLibrary()) {
    std::fputs("kelvaro-convert: LDRAWDIR names no parts library; the picture shows each part as a box\n", stderr);
  }
}

std::string PictureOutput::Draw(std::string_view model_text, std::string_view scene) const {
  const ModelPicture picture = DrawModel(model_text, loader_, ViewAngles{}, width_, height_);
  ReportLeftOut(scene, "parts missing from the library", picture.missing);
  ReportLeftOut(scene, "parts that cannot be read", picture.unreadable);
  ReportLeftOut(scene, "files that place themselves", picture.cycles);
  return EncodePng(picture.image);
}

}  // namespace kelvaro
