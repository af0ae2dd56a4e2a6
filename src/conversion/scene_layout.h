#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/recovered_lines.h"
#include "conversion/text/selection.h"
#include "conversion/text/source_list.h"

namespace kelvaro {

/// Which result a conversion makes.
enum class ResultKind {
  /// One type-1 line per selected placement, under the header lines.
  kClassic,
  /// Every sub-model, meta line and geometry line that the scene still holds.
  kWholeModel,
};

/// A file of the user's model that the scene declares as a block of its own.
struct ModelBlock {
  std::string name;  ///< as the original model named it, where the scene recorded that
  LineRange lines;   ///< the block's lines, without its opening and closing
  /// How the scene's placements name it: a piece of the scene's text, so a
  /// detected model goes with the scene it was found in.
  std::string_view identifier;
};

/// A part that the scene names other than by its file: the file it stands for
/// and, where the scene gives it, the part's title.
struct PartName {
  std::string_view identifier;  ///< as the scene's placements name it: a piece of the scene's text
  std::string file;
  std::string_view title;  ///< a piece of the scene's text; empty when the scene gives none
};

class SceneLayout;

/// Why a scene whose model's block is still open at its end fails.
inline constexpr std::string_view kUnclosedBlock =
    "the model's block that begins here is not closed: the scene ends inside it";

/// The file part of a recorded name: what follows its last "\" or "/", since the
/// scene may come from Windows or from here.
std::string_view RecordedBaseName(std::string_view recorded_name);

/// What detection found in a scene, with the layout that reads it.
///
/// The names each have one reader: the window's label shows input_name, the
/// message for a scene without its model names sought_name, and output names and
/// the whole model's main section come from FileName().
struct DetectedModel {
  const SceneLayout* layout = nullptr;
  /// The model's name as the window's label shows it: the scene's own record of
  /// it, as its layout reads it; empty when the scene records none.
  std::string input_name;
  /// The model's file as the scene records it, possibly with its folders; read
  /// through FileName().
  std::string recorded_name;
  /// The file whose block detection looked for: what the failure names when the
  /// scene does not hold the model.
  std::string sought_name;
  /// Set by a layout whose writer records no name: detection then names the model
  /// after the scene file.
  bool unnamed = false;
  /// Whether the scene holds the model's block (which may still be empty).
  bool holds_model = false;
  /// Set when no layout knows the scene: it neither records a model nor holds
  /// the block the object-line layout looks for by default.
  bool writer_unknown = false;
  LineRange main_block;  ///< the lines after the header; empty without one
  /// The user's own files that the scene declares, the main one included, sorted
  /// by identifier.
  std::vector<ModelBlock> blocks;
  /// The main block's entry in blocks, when it has one.
  std::optional<std::size_t> main_index;
  /// Parts whose file the identifier alone does not give, sorted by identifier.
  std::vector<PartName> parts;
  /// The declaration line (0-based) of a block of the model that the scene ends
  /// inside: a scene cut short, which no conversion may take for the whole model.
  std::optional<std::size_t> open_block;
  /// What the user should know about where the model came from, which the result
  /// cannot show (the window's notice bar and the converter show it); empty for
  /// most scenes.
  std::string notice;

  /// The model's file name, without folders: what output files are named after,
  /// and the whole model's main section where its block has no name of its own.
  std::string_view FileName() const { return RecordedBaseName(recorded_name); }

  /// The entry in blocks declared under the identifier, compared exactly.
  std::optional<std::size_t> FindBlock(std::string_view identifier) const;
  /// The part named by the identifier, compared exactly; null when parts lacks it.
  const PartName* FindPart(std::string_view identifier) const;
  /// Makes the block declared under the identifier the main block; without one
  /// the scene holds no model.
  void TakeMainBlock(std::string_view identifier);
};

/// The rules of one way of writing a model into a scene.
class SceneLayout {
 public:
  virtual ~SceneLayout() = default;

  /// The model when the scene is written in this layout; nothing otherwise.
  virtual std::optional<DetectedModel> Detect(const SourceList& scene) const = 0;

  /// Reads the selected lines in order and hands the sink each placement and, for
  /// the whole model, each other line it recovers. Throws Error for a selected
  /// placement it cannot read; what was handed on before stays.
  virtual void Read(const SourceList& scene, const DetectedModel& model, const Selection& selection, ResultKind kind,
                    RecoveredLineSink& sink) const = 0;
};

}  // namespace kelvaro
