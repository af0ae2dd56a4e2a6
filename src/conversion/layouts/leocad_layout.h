#pragma once

#include <array>
#include <string>
#include <string_view>

#include "conversion/ldraw/ldraw_colours.h"
#include "conversion/recovered_lines.h"
#include "conversion/scene_layout.h"

namespace kelvaro {

/// What the scenes of both of LeoCAD's layouts no longer hold.
inline constexpr std::string_view kLeocadLost =
    "everything but the placements: comments, steps, sub-models, subparts and primitives placed in the model, in "
    "LGEO mode the slope parts it leaves nameless, and for the releases to 23.03 the model's name";
inline constexpr WriterEntry kLeocadWriter = {"LeoCAD", "releases of 2018 to 23.03", kLeocadLost, {}};

/// What LeoCAD's exporters (2018, 2019) write: no name and no comments, each part
/// declared once, then one top-level object per placement, in the model's order,
/// in LeoCAD's units and axes with four decimals.
///
/// Detection: the scene's first declaration is a colour "#declare lc_NAME =
/// texture {", and a top-level "object {" has an identifier that begins with "lc_"
/// or "lg_". The model's lines run from the
/// first such object to the end of the last. The scene records no model name, so
/// the model is named after the scene file.
class LeocadLayout final : public SceneLayout {
 public:
  std::optional<DetectedModel> Detect(const SourceList& scene) const override;

  /// A placement is an object with a "matrix", counted as selected when its
  /// "object {" line is. Its numbers come from LeocadToLDraw, its file from the
  /// identifier ("lc_3001" and "lc_3005_dat" give 3001.dat and 3005.dat, "lg_3062b"
  /// LGEO's 3062b.dat; a "_clear" part is the same part). Its colour is the code of
  /// the name in "texture { NAME }": an LDraw colour name after "lc_", an LGEO one
  /// after "lg_". A name the table lacks takes the colour nearest to the rgb the
  /// scene declares for it (16 when it declares none), and a note before the
  /// placement says so, once per name; so does an LGEO name that stands for two
  /// codes. Throws SceneError("Line N: expected WHAT") for a selected object whose
  /// matrix cannot be read.
  void Read(const SourceList& scene, const DetectedModel& model, const Selection& selection, ResultKind kind,
            RecoveredLineSink& sink) const override;
};

/// The LDraw numbers of LeoCAD's twelve matrix texts. LeoCAD writes the position
/// as (z, x, -y) / 25 and the rotation R as the transpose of P·R·Pᵀ·diag(-1,-1,1),
/// P the rows (0,0,1), (1,0,0), (0,-1,0); both are undone. The position is 25 times
/// the decimal as written, exactly. A rotation entry within half the last printed
/// digit of 0, ±1, ±0.5, ±0.707107 or ±0.866025 takes that value when the matrix
/// they make is orthonormal; otherwise every entry stays as written. False when a
/// text is not a number.
bool LeocadToLDraw(const std::array<std::string_view, 12>& texts, LDrawNumbers& numbers);

/// Reads the placements of the selected objects as LeocadLayout::Read describes it,
/// a name that two editions of the colour file gave to two codes taking the one
/// nearer to the rgb the scene declares for it, or without one, the one `names` says;
/// both of LeoCAD's layouts place pieces this way. A colour may also be given by
/// "material { NAME }", "lc_Color_NNN" is code NNN, and the rgb of a name the table
/// lacks may also come from a colour macro's first three arguments
/// ("OpaqueColor(r, g, b)").
void ReadLeocadPlacements(const SourceList& scene, const DetectedModel& model, const Selection& selection,
                          ColourNames names, RecoveredLineSink& sink);

/// Adds to the model's parts, sorted, those declared before the line `end` whose file
/// the identifier alone does not give: LGEO's included parts with their titles, and
/// LeoCAD's parts whose "-" may have been written "_".
void AddLeocadParts(const SourceList& scene, std::size_t end, DetectedModel& model);

/// The likeliest part file of a LeoCAD identifier: "lc_3001" gives "3001.dat",
/// "lc_3005_dat" "3005.dat", "lc_3062B_clear" "3062B.dat", and a generated part's
/// address after "_dat_" goes: "lc_73590a_dat_55d0c0a1b2c0" is "73590a.dat". LeoCAD
/// writes "-" as "_": a ".dat" file takes "-" ("lc_127c01_f1_dat" is
/// "127c01-f1.dat"), a model file keeps "_" ("lc_creature_042_ldr" is
/// "creature_042.ldr"), and a name in capitals is lower-cased.
std::string LeocadPartFile(std::string_view identifier);

}  // namespace kelvaro
