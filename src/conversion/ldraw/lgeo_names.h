#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "conversion/ldraw/part_library.h"

namespace kelvaro {

/// Whether a scene's identifier names one of LGEO's parts: "lg_3039", "ar_2446".
bool IsLgeoPart(std::string_view identifier);

/// An LGEO part that a scene includes with its LDraw title, as LDView and LeoCAD
/// write it: "#include "lg_3039.inc" // Slope Brick 45  2 x  2".
struct LgeoInclude {
  std::string_view identifier;  ///< "lg_3039"
  std::string_view title;
};
std::optional<LgeoInclude> ReadLgeoInclude(std::string_view line);

/// The LDraw colour code of an LGEO colour name ("lg_bluish_grey" gives 71), or
/// nothing for a name LGEO does not have. Where LGEO gives two codes one look
/// ("lg_pearl_gold" for 142 and 297), the lower code stands for both.
std::optional<int> LgeoColourCode(std::string_view name);

/// Whether an LGEO colour name stands for more than one code.
bool LgeoColourIsShared(std::string_view name);

/// The LDraw file of an LGEO part identifier by LGEO's naming alone: "lg_" taken
/// off, the "_clear" of a transparent colour too, the zeros that pad a leading
/// number dropped, ".dat" added. "lg_3039" gives "3039.dat", "lg_0313" "313.dat",
/// "lg_3855_clear" "3855.dat", "lg_knob" "stud.dat", "ar_2446" (a part LGEO has from
/// another author) "2446.dat". Letter suffixes that LGEO
/// dropped stay lost: "lg_6153" gives "6153.dat" for 6153a.dat.
std::string LgeoPartFile(std::string_view identifier);

/// The library's file for a part that a scene names FILE with the TITLE: FILE
/// itself, or the first of FILE with a letter "a" to "z" after its number whose
/// title is the same (blanks around it aside); else the part that FILE's "~Moved to
/// NUMBER" leads to, move after move, where its title is the same; else, when the
/// library lacks FILE, the library's part of that title; FILE when none is.
std::string LibraryFileWithTitle(std::string_view file, std::string_view title, const PartLibrary& library);

}  // namespace kelvaro
