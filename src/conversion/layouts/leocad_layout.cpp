#include "conversion/layouts/leocad_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>

#include "conversion/error.h"
#include "conversion/layouts/pov_syntax.h"
#include "conversion/ldraw/ldraw_colours.h"
#include "conversion/ldraw/lgeo_names.h"
#include "conversion/numbers/number_text.h"
#include "conversion/text/ascii.h"
#include "conversion/text/line_scanner.h"
#include "conversion/text/text_replace.h"

namespace kelvaro {
namespace {

constexpr std::string_view kLeocadPrefix = "lc_";
constexpr std::string_view kLgeoPrefix = "lg_";
// LeoCAD's LGEO mode names colours as LDView does: "LDXColor14".
constexpr std::string_view kLdxColourPrefix = "LDXColor";
// LGEO's slope parts come as a merge of the part and its look of a slope, placed together.
constexpr std::string_view kMergeOpening = "merge {";
constexpr std::string_view kNamelessPiece =
    "LeoCAD wrote the piece placed here without its part's name (scene line %s): it is left out";
constexpr std::string_view kTextureOpening = "texture {";
// Translucent pieces of the 2023 exporter.
constexpr std::string_view kMaterialOpening = "material {";
// A code missing from the writer's colour file: "lc_Color_003" is code 3.
constexpr std::string_view kCodeNamePrefix = "Color_";
// The 2023 exporter declares colours by these macros, with the rgb first.
constexpr std::array<std::string_view, 4> kColourMacros = {"OpaqueColor(", "TranslucentColor(", "ChromeColor(",
                                                           "RubberColor("};
constexpr std::string_view kRgbMarker = "rgb <";
constexpr std::string_view kClearSuffix = "_clear";
constexpr std::string_view kExtensionSuffix = "_dat";
// A file from outside the library keeps its extension as a word: "lc_creature_ldr".
constexpr std::array<std::string_view, 3> kExtensionWords = {"dat", "ldr", "mpd"};
// Flexible and generated parts carry their address: "lc_73590a_dat_55d0c0a1b2c0".
constexpr std::string_view kAddressMarker = "_dat_";

// Has to stay a whole number: ScaledExactly casts it to an integer, which would drop a fraction.
// Its overflow bound depends on the size too, as 25 times a 17-digit number is below 2.5e18.
constexpr double kScale = 25;
// Half the last of four printed decimals.
constexpr double kPrintedHalfUnit = 0.00005;
// Wide enough for the six-decimal values below: two squares of 0.707107 add up to about 1.0000006,
// and 0.866025 squared plus 0.25 to about 0.9999993.
constexpr double kOrthonormalTolerance = 1e-5;
// Magnitudes only; Snapped compares absolute values and puts the sign back.
constexpr std::array<double, 5> kRotationValues = {0, 1, 0.5, 0.707107, 0.866025};
// P maps LDraw's axes to LeoCAD's; D is diag(-1,-1,1).
constexpr int kP[3][3] = {{0, 0, 1}, {1, 0, 0}, {0, -1, 0}};
constexpr int kD[3] = {-1, -1, 1};

using Matrix = std::array<std::array<double, 3>, 3>;

// 25 times a plain decimal ("-8.6400" gives -216), as the decimal it is rather
// than a product of two roundings; a text of another form is read and multiplied.
bool ScaledExactly(std::string_view text, double& value) {
  // The digits gather in one integer while the decimals are counted, so the point can be put back
  // after an integer multiplication. For "-8.6400" the mantissa is 86400 with 4 decimals, the
  // product is 2160000, and the text parsed at the end is "-216.0000".
  std::string_view digits = text;
  const bool negative = digits.starts_with('-');
  if (negative || digits.starts_with('+')) digits.remove_prefix(1);
  std::uint64_t mantissa = 0;
  std::size_t decimals = 0;
  std::size_t count = 0;
  bool point = false;
  bool plain = !digits.empty();
  for (const char c : digits) {
    if (c == '.' && !point) {
      point = true;
    } else if (IsDigit(c) && count < 17) {
      mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
      decimals += point ? 1 : 0;
      ++count;
    } else {
      plain = false;
    }
  }
  // An exponent, a second point, an 18th digit or a text without digits ends up here. Leading
  // zeros count towards the 17 digits as well.
  if (!plain || count == 0) {
    if (TryParseNumber(text, value) != NumberStatus::kOk) return false;
    value *= kScale;
    return true;
  }
  // At most 17 digits, so 25 times the mantissa stays below 2^64.
  std::string scaled = std::to_string(mantissa * static_cast<std::uint64_t>(kScale));
  // Pads so that at least one digit stands before the point, and keeps the subtraction in the next
  // step from going below zero. "0.0004" gives "100" with 4 decimals, is padded to "00100" and
  // becomes "0.0100".
  if (scaled.size() <= decimals) scaled.insert(0, decimals - scaled.size() + 1, '0');
  scaled.insert(scaled.size() - decimals, ".");
  if (negative) scaled.insert(0, "-");
  return TryParseNumber(scaled, value) == NumberStatus::kOk;
}

// A printed 0.8660 is 0.000025 away from 0.866025 and becomes it, while 0.8670 stays as it is. The
// extra 1e-12 admits a value that lies just half a unit away but for binary rounding. Negative
// zero comes out as plain 0, because it is not less than 0.
double Snapped(double value) {
  for (const double exact : kRotationValues) {
    if (std::fabs(std::fabs(value) - exact) <= kPrintedHalfUnit + 1e-12) return value < 0 ? -exact : exact;
  }
  return value;
}

// Compares each pair of rows: a row with itself must give 1, two different rows 0. The determinant
// is not looked at, so a mirrored matrix passes as well.
bool IsOrthonormal(const Matrix& m) {
  for (std::size_t i = 0; i < 3; ++i) {
    for (std::size_t j = 0; j < 3; ++j) {
      const double dot = m[i][0] * m[j][0] + m[i][1] * m[j][1] + m[i][2] * m[j][2];
      if (std::fabs(dot - (i == j ? 1 : 0)) > kOrthonormalTolerance) return false;
    }
  }
  return true;
}

// R = Pᵀ·Mᵀ·D·P, where M holds the scene's rows; every factor but M only permutes
// and changes signs, so nothing is rounded.
Matrix LDrawRotation(const Matrix& rows) {
  Matrix r{};
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t j = 0; j < 3; ++j)
      for (std::size_t k = 0; k < 3; ++k)
        for (std::size_t l = 0; l < 3; ++l) {
          // P has a single nonzero entry in each row and column, so just one k and l contribute to
          // each entry of the result. For example r[0][0] is -rows[1][1] and r[0][1] is
          // -rows[2][1]. Printed rows of diag(-1,-1,1) therefore give the identity.
          const int factor = kP[k][i] * kD[l] * kP[l][j];
          if (factor != 0) r[i][j] += factor * rows[l][k];
        }
  return r;
}

// ---- Colours ----

struct ColourChoice {
  std::string code;
  std::string note;  ///< empty when the name says the colour
  NoteKind kind = NoteKind::kOther;
};

// The rgb that the scene declares for each of its "lc_" colours.
struct DeclaredColour {
  std::array<double, 3> rgb{};
  bool translucent = false;
};
using DeclaredColours = std::map<std::string, DeclaredColour, std::less<>>;

// LeoCAD lets light through a translucent colour's pigment ("filter") or declares
// it with its macro for translucent colours.
bool DeclaresTranslucent(std::string_view value) {
  return value.find("filter") != std::string_view::npos || value.find("transmit") != std::string_view::npos ||
         value.starts_with("TranslucentColor");
}

bool IsColourMacroCall(std::string_view value) {
  return std::any_of(kColourMacros.begin(), kColourMacros.end(),
                     [value](std::string_view macro) { return value.starts_with(macro); });
}

// "#declare lc_NAME = texture { ... }": a colour of the scene's own.
std::optional<Declaration> ColourDeclaration(std::string_view line) {
  std::optional<Declaration> declaration = ReadDeclaration(line);
  if (declaration &&
      (!declaration->identifier.starts_with(kLeocadPrefix) || !declaration->value.starts_with(kTextureOpening)))
    declaration.reset();
  return declaration;
}

// A declaration whose three channels cannot be read is left out, and its name then counts as
// undeclared. If a name is declared twice, the first one stays, as emplace does not overwrite.
DeclaredColours ReadDeclaredColours(const SourceList& scene) {
  DeclaredColours declared;
  for (std::size_t index = 0; index < scene.size(); ++index) {
    const std::optional<Declaration> declaration = ReadDeclaration(scene.Line(index));
    if (!declaration || !declaration->identifier.starts_with(kLeocadPrefix)) continue;
    const std::string_view value = declaration->value;
    const std::size_t rgb = value.find(kRgbMarker);
    // Only used after IsColourMacroCall has matched. Each macro text ends in "(", so a position is
    // certain to be there by then.
    const std::size_t arguments = value.find('(');
    std::array<double, 3> channels{};
    // The name keeps its "lc_", as placements write it.
    if ((value.starts_with(kTextureOpening) && rgb != std::string_view::npos &&
         ReadVector(value.substr(rgb + kRgbMarker.size() - 1), channels)) ||
        (IsColourMacroCall(value) && ReadLeadingArguments(value.substr(arguments), channels)))
      declared.emplace(std::string(declaration->identifier), DeclaredColour{channels, DeclaresTranslucent(value)});
  }
  return declared;
}

std::string ColourText(const LDrawColour& colour) {
  return std::to_string(colour.code) + " (" + std::string(colour.name) + ")";
}

ColourChoice ChooseColour(std::string_view name, ColourNames names, const SourceList& scene,
                          std::optional<DeclaredColours>& declared) {
  if (name.starts_with(kLdxColourPrefix)) {
    if (std::optional<std::string> code = PrintedColourCode(name.substr(kLdxColourPrefix.size())))
      return {std::move(*code), {}};
  } else if (name.starts_with(kLgeoPrefix)) {
    if (const std::optional<int> code = LgeoColourCode(name)) {
      ColourChoice choice{std::to_string(*code), {}};
      if (LgeoColourIsShared(name))
        choice.note = std::string(name) + " is LGEO's name for more than one LDraw colour: written as " + choice.code;
      return choice;
    }
  } else if (name.starts_with(kLeocadPrefix)) {
    const std::string_view bare = name.substr(kLeocadPrefix.size());
    if (const std::optional<int> code = ColourCodeOfName(bare, names)) {
      // A name that two editions of the colour file gave two codes ("Trans_Black"):
      // the rgb the scene declares tells which one the writer meant.
      const int other =
          *ColourCodeOfName(bare, names == ColourNames::kCurrent ? ColourNames::kEarlier : ColourNames::kCurrent);
      if (other == *code) return {std::to_string(*code), {}};
      if (!declared) declared = ReadDeclaredColours(scene);
      const auto found = declared->find(name);
      if (found == declared->end()) return {std::to_string(*code), {}};
      const std::array<int, 2> codes = {*code, other};
      const auto& [red, green, blue] = found->second.rgb;
      return {std::to_string(NearestOf(codes, red, green, blue)), {}};
    }
    if (bare.starts_with(kCodeNamePrefix)) {
      const std::string_view digits = bare.substr(kCodeNamePrefix.size());
      // Nine digits or fewer fit an int.
      if (!digits.empty() && digits.size() <= 9 && std::all_of(digits.begin(), digits.end(), IsDigit))
        return {std::to_string(std::stoi(std::string(digits))), {}};
    }
    if (!declared) declared = ReadDeclaredColours(scene);
    const auto found = declared->find(name);
    if (found != declared->end()) {
      const auto& [red, green, blue] = found->second.rgb;
      const LDrawColour& nearest = NearestColour(
          red, green, blue, found->second.translucent ? Translucency::kTranslucent : Translucency::kOpaque);
      return {
          std::to_string(nearest.code),
          std::string(name) + " is not a known colour name: written as the nearest by its rgb, " + ColourText(nearest),
          NoteKind::kColourByValue};
    }
  }
  return {std::string(kNoColour), std::string(name) + " is not a known colour name: written as 16",
          NoteKind::kUnknownColour};
}

// What the reader keeps from one placement to the next.
struct ReadingState {
  std::map<std::string, ColourChoice, std::less<>> colours;
  std::optional<DeclaredColours> declared;
  std::set<const PartName*> noted;
};

// The part a placement's identifier names: the library's or the likeliest name that
// detection found for it, else the name the identifier gives.
std::string PartFileOf(const DetectedModel& model, std::string_view identifier, RecoveredLineSink& sink,
                       ReadingState& state) {
  std::string_view part = identifier;
  if (part.ends_with(kClearSuffix)) part.remove_suffix(kClearSuffix.size());
  if (const PartName* named = model.FindPart(part)) {
    if (!named->note.empty() && state.noted.insert(named).second) sink.TakeNote(named->note, NoteKind::kOther);
    return named->file;
  }
  return IsLgeoPart(identifier) ? LgeoPartFile(identifier) : LeocadPartFile(identifier);
}

// A placement of the lines [first, closing]: an object, or LGEO's merge of a slope
// part with its look, whose first object names the part.
void ReadObject(const SourceList& scene, const DetectedModel& model, ColourNames names, std::size_t first,
                std::size_t closing, RecoveredLineSink& sink, ReadingState& state) {
  std::string_view colour;
  const ObjectContents contents = ReadObjectContents(scene, first, closing, [&](std::string_view text) {
    std::string_view name = WordAfter(text, kTextureOpening);
    if (name.empty()) name = WordAfter(text, kMaterialOpening);
    if (!name.empty()) colour = name;
  });
  if (contents.matrix.empty()) return;
  std::string_view identifier = contents.identifier;
  if (TrimBlanks(scene.Line(first)) == kMergeOpening) {
    identifier = {};
    for (std::size_t index = first + 1; index < closing && identifier.empty(); ++index)
      if (OpensObject(scene.Line(index)))
        identifier =
            ReadObjectContents(scene, index, ObjectClosingLine(scene, index), [](std::string_view) {}).identifier;
    if (!identifier.starts_with(kLeocadPrefix) && !IsLgeoPart(identifier)) {
      sink.TakeNote(FillMessage(kNamelessPiece, std::to_string(contents.matrix_line + 1)), NoteKind::kPieceLeftOut);
      return;
    }
  }
  std::array<std::string_view, 12> texts;
  Placement placement;
  if (!SplitVector(contents.matrix, texts)) ThrowUnreadableLine(contents.matrix_line, kExpectedMatrixVector);
  if (!LeocadToLDraw(texts, placement.numbers)) {
    // The number that does not read, in the number parse's words.
    CheckNumbersAt(texts, contents.matrix_line);
    ThrowUnreadableLine(contents.matrix_line, kExpectedMatrixVector);
  }
  auto choice = state.colours.find(colour);
  if (choice == state.colours.end()) {
    choice = state.colours
                 .emplace(std::string(colour), colour.empty() ? ColourChoice{std::string(kNoColour), {}}
                                                              : ChooseColour(colour, names, scene, state.declared))
                 .first;
    if (!choice->second.note.empty()) sink.TakeNote(choice->second.note, choice->second.kind);
  }
  placement.colour = choice->second.code;
  placement.file = PartFileOf(model, identifier, sink, state);
  placement.line = contents.matrix_line;
  sink.TakePlacement(placement);
}

// LeoCAD declares its colours before anything else, so another writer's scene is
// turned down at its first declaration.
bool DeclaresColoursFirst(const SourceList& scene) {
  for (std::size_t index = 0; index < scene.size(); ++index) {
    const std::string_view line = scene.Line(index);
    if (line.starts_with(kDeclare)) return ColourDeclaration(line).has_value();
  }
  return false;
}

// The first line must be exactly "object {" with the identifier on the line after it. An "object
// {" on the very last line has no identifier and does not count.
bool PlacesLeocadPart(const SourceList& scene, std::size_t index) {
  if (scene.Line(index) != "object {" || index + 1 >= scene.size()) return false;
  const std::string_view identifier = TrimBlanks(scene.Line(index + 1));
  return identifier.starts_with(kLeocadPrefix) || identifier.starts_with(kLgeoPrefix);
}

}  // namespace

bool LeocadToLDraw(const std::array<std::string_view, 12>& texts, LDrawNumbers& numbers) {
  // All twelve texts are parsed before `numbers` is assigned, so it is left untouched when the
  // result is false.
  Matrix printed{};
  for (std::size_t k = 0; k < 9; ++k)
    if (TryParseNumber(texts[k], printed[k / 3][k % 3]) != NumberStatus::kOk) return false;
  std::array<double, 3> position{};
  for (std::size_t k = 0; k < 3; ++k)
    if (!ScaledExactly(texts[9 + k], position[k])) return false;

  // Snapping is kept or dropped for the matrix as a whole, because a mix of snapped and printed
  // entries could be less orthonormal than either. A position printed as 0.8000, 1.6000, -0.9600
  // scales to 20, 40, -24 and is written as 40, 24, 20.
  Matrix snapped = printed;
  for (auto& row : snapped)
    for (double& value : row) value = Snapped(value);
  const Matrix rotation = LDrawRotation(IsOrthonormal(snapped) ? snapped : printed);
  // LDraw's (x, y, z) is (y, -z, x) of LeoCAD's position.
  numbers = {position[1],    -position[2],   position[0],    rotation[0][0], rotation[0][1], rotation[0][2],
             rotation[1][0], rotation[1][1], rotation[1][2], rotation[2][0], rotation[2][1], rotation[2][2]};
  return true;
}

std::string LeocadPartFile(std::string_view identifier) {
  if (identifier.starts_with(kLeocadPrefix)) identifier.remove_prefix(kLeocadPrefix.size());
  if (identifier.ends_with(kClearSuffix)) identifier.remove_suffix(kClearSuffix.size());
  if (const std::size_t address = identifier.rfind(kAddressMarker); address != std::string_view::npos) {
    std::string_view hex = identifier.substr(address + kAddressMarker.size());
    if (hex.starts_with("0x")) hex.remove_prefix(2);
    if (!hex.empty() && std::all_of(hex.begin(), hex.end(), IsHexDigit))
      identifier.remove_suffix(identifier.size() - address - kExtensionSuffix.size());
  }
  std::string_view extension = "dat";
  bool upper_case = false;
  for (const std::string_view word : kExtensionWords) {
    const std::size_t length = word.size() + 1;
    if (identifier.size() > length && identifier[identifier.size() - length] == '_' &&
        EqualsIgnoringCase(identifier.substr(identifier.size() - word.size()), word)) {
      upper_case = identifier.back() != word.back();
      extension = word;
      identifier.remove_suffix(length);
      break;
    }
  }
  // Library parts have "-" where LeoCAD wrote "_", and never "_"; the user's models
  // keep theirs. A name written in capitals ("_DAT") is the reference's case.
  std::string file;
  for (const char c : identifier) {
    const char kept = upper_case ? LowerAscii(c) : c;
    file += c == '_' && extension == "dat" ? '-' : kept;
  }
  return file + "." + std::string(extension);
}

std::optional<DetectedModel> LeocadLayout::Detect(const SourceList& scene) const {
  if (!DeclaresColoursFirst(scene)) return std::nullopt;
  std::optional<LineRange> placements;
  for (std::size_t index = 0; index < scene.size(); ++index) {
    if (!PlacesLeocadPart(scene, index)) continue;
    const std::size_t closing = ObjectClosingLine(scene, index);
    placements = LineRange{placements ? placements->first : index, closing + 1};
    index = closing;
  }
  if (!placements) return std::nullopt;
  DetectedModel model;
  model.holds_model = true;
  model.main_block = *placements;
  model.unnamed = true;
  AddLeocadParts(scene, placements->first, model);
  return model;
}

void ReadLeocadPlacements(const SourceList& scene, const DetectedModel& model, const Selection& selection,
                          ColourNames names, RecoveredLineSink& sink) {
  ReadingState state;
  if (selection.empty()) return;
  const std::size_t end = std::min(selection.Ranges().back().end, scene.size());
  for (std::size_t index = selection.Ranges().front().first; index < end; ++index) {
    const std::string_view line = scene.Line(index);
    if (!OpensObject(line) && TrimBlanks(line) != kMergeOpening) continue;
    const std::size_t closing = ObjectClosingLine(scene, index);
    if (selection.Contains(index)) ReadObject(scene, model, names, index, closing, sink, state);
    index = closing;
  }
}

void AddLeocadParts(const SourceList& scene, std::size_t end, DetectedModel& model) {
  for (std::size_t index = 0; index < end && index < scene.size(); ++index) {
    const std::string_view line = scene.Line(index);
    if (const std::optional<LgeoInclude> lgeo = ReadLgeoInclude(line)) {
      model.parts.push_back(PartName{lgeo->identifier, LgeoPartFile(lgeo->identifier), lgeo->title, false, {}});
      continue;
    }
    if (!line.starts_with(kDeclare)) continue;
    const std::optional<Declaration> declaration = ReadDeclaration(line);
    if (!declaration || !declaration->identifier.starts_with(kLeocadPrefix) ||
        declaration->identifier.ends_with(kClearSuffix) ||
        (declaration->value != "mesh {" && declaration->value != "union {"))
      continue;
    PartName part{declaration->identifier, LeocadPartFile(declaration->identifier), {}, false, {}};
    // A name of the library's with a "-", or a file of the user's with a "_": only the
    // library can tell.
    part.dashes_written_as_underscores = part.file.find_first_of("-_") != std::string::npos;
    if (part.dashes_written_as_underscores) model.parts.push_back(std::move(part));
  }
  std::sort(model.parts.begin(), model.parts.end(),
            [](const PartName& a, const PartName& b) { return a.identifier < b.identifier; });
  model.parts.erase(std::unique(model.parts.begin(), model.parts.end(),
                                [](const PartName& a, const PartName& b) { return a.identifier == b.identifier; }),
                    model.parts.end());
}

void LeocadLayout::Read(const SourceList& scene, const DetectedModel& model, const Selection& selection, ResultKind,
                        RecoveredLineSink& sink) const {
  // LeoCAD of 2018 to 2021 printed the names of the colour file's earlier editions.
  ReadLeocadPlacements(scene, model, selection, ColourNames::kEarlier, sink);
}

}  // namespace kelvaro
