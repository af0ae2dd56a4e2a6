#pragma once

#include <array>
#include <string_view>

namespace kelvaro {

/// A program whose scenes Kelvaro reads, and what its scenes no longer hold.
struct WriterRead {
  std::string_view name;
  std::string_view versions;
  std::string_view lost;
};

/// Every writer read, in the order detection tries them, for the help texts.
inline constexpr std::array<WriterRead, 6> kWritersRead = {{
    {"L3P", "1.3 and 1.4", "parts it could not resolve or write, as its own statistics count them"},
    {"LDView", "4.2 to 4.7, and LPub3D's edition of it",
     "empty \"0\" lines, files the model never places, the order of a file's triangles"},
    {"LDCad", "1.6", "every comment line of the model, and colour 24, which comes back as 16"},
    {"LeoCAD", "exporters of 2018 and 2019 (to 21.06), of 2023 on (23.03 builds, 25.09) and LPub3D's Visual Editor",
     "everything but the placements: comments, steps and sub-models, and for the exporters of 2018 and 2019 the "
     "model's name"},
    {"python-ldraw", "ldr2pov",
     "everything but the placements, and the colour codes: each colour is the LDraw colour nearest its rgb"},
    {"any other writer", "object lines of the model's \"union\" block", "everything but the selected placements"},
}};

}  // namespace kelvaro
