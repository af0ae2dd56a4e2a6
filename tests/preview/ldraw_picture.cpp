// Draws an LDraw file with the preview engine: ldraw_picture LIBRARY MODEL OUTPUT.png WxH.
// LIBRARY "-" draws without a library. For the comparison with LeoCAD and the benchmark,
// which need the picture of a given LDraw file rather than of a scene. Standard error gets
// the parts missing from the library and a line "placements N meshes M".
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "preview/flattener.h"
#include "preview/png_encoder.h"
#include "preview/rasteriser.h"

int main(int argc, char** argv) {
  int width = 0;
  int height = 0;
  const std::string_view size = argc == 5 ? argv[4] : "";
  const std::size_t cross = size.find('x');
  const bool read =
      cross != std::string_view::npos &&
      std::from_chars(size.data(), size.data() + cross, width).ptr == size.data() + cross &&
      std::from_chars(size.data() + cross + 1, size.data() + size.size(), height).ptr == size.data() + size.size();
  if (!read || width < 1 || height < 1) {
    std::fputs("usage: ldraw_picture LIBRARY MODEL OUTPUT.png WxH\n", stderr);
    return 2;
  }
  std::ifstream in(argv[2], std::ios::binary);
  const std::string model((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) {
    std::fprintf(stderr, "cannot read %s\n", argv[2]);
    return 1;
  }
  const std::string library = argv[1];
  const kelvaro::ModelLoader loader(library == "-" ? std::nullopt : std::optional(library));
  const kelvaro::FlatModel flat = *kelvaro::FlattenModel(kelvaro::ReadModelSections(model), loader);
  const kelvaro::Camera camera(flat, kelvaro::ViewAngles{}, width, height);
  const kelvaro::RgbaImage image = *kelvaro::DrawFlatModel(flat, camera, width, height);
  for (const std::string& name : flat.missing) std::fprintf(stderr, "missing: %s\n", name.c_str());
  std::fprintf(stderr, "placements %zu meshes %zu\n", flat.placements.size(), flat.meshes.size());
  std::ofstream out(argv[3], std::ios::binary);
  out << kelvaro::EncodePng(image);
  return out.good() ? 0 : 1;
}
