/*
 * Turns a conversion's counts and the scene's own text into the one-line messages shown to the
 * user. SceneSummary draws the parts together: the writer from SceneWriter, the counts from the
 * report, and a list of losses that ends the line. For an L3P scene the losses also come from a
 * second look at the scene's last lines, for other writers from a fixed text in their entry.
 * Nothing is kept between calls.
 */
#include "conversion/report/scene_summary.h"

#include <algorithm>
#include <vector>

#include "conversion/layouts/l3p_layout.h"
#include "conversion/layouts/object_lines_layout.h"
#include "conversion/text/line_scanner.h"
#include "conversion/writer_layouts.h"

namespace kelvaro {
namespace {

// Writers sign near the top, after the user's notes at most; the search stops here.
constexpr std::size_t kSignatureLines = 300;
// L3P's statistics close the scene; its warnings stand among them.
constexpr std::size_t kStatisticsLines = 10000;
constexpr std::string_view kL3pWarning = "// WARNING: ";
constexpr std::string_view kNotResolved = " not resolved";
constexpr std::string_view kNotWritten = " not written to POV file";
constexpr std::string_view kSeeNotes = " (see the \"0 //\" notes)";

// The version after the signature, up to the first "(" or "Copyright" that follows it.
std::string VersionAfter(const SourceList& scene, std::string_view signature) {
  // The bound is the smaller of the two, so a scene of 40 lines is read to its end and no further.
  const std::size_t end = std::min(scene.size(), kSignatureLines);
  for (std::size_t index = 0; index < end; ++index) {
    const std::string_view line = scene.Line(index);
    const std::size_t at = line.find(signature);
    if (at == std::string_view::npos) continue;
    std::string_view version = line.substr(at + signature.size());
    // A find that fails gives npos, the largest value, so the minimum picks whichever mark is
    // there, and the whole rest of the line when neither is. After the signature, " 4.4 (x)"
    // leaves "4.4".
    version = version.substr(0, std::min(version.find('('), version.find("Copyright")));
    return std::string(TrimBlanks(version));
  }
  return {};
}

std::string Counted(std::size_t count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

struct L3pWarnings {
  std::size_t not_resolved = 0;
  std::size_t not_written = 0;
};

L3pWarnings CountL3pWarnings(const SourceList& scene) {
  L3pWarnings warnings;
  // The comparison keeps the unsigned subtraction from wrapping: 12000 lines start at index 2000,
  // 400 lines at 0.
  const std::size_t first = scene.size() > kStatisticsLines ? scene.size() - kStatisticsLines : 0;
  for (std::size_t index = first; index < scene.size(); ++index) {
    const std::string_view line = scene.Line(index);
    if (!line.starts_with(kL3pWarning)) continue;
    if (line.ends_with(kNotResolved)) ++warnings.not_resolved;
    if (line.ends_with(kNotWritten)) ++warnings.not_written;
  }
  return warnings;
}

// Returns a reference to the entry itself, because the callers tell writers apart by address; a
// copy would match none of them.
const WriterEntry& EntryOf(const DetectedModel& model) { return model.writer ? *model.writer : kObjectLinesWriter; }

}  // namespace

std::string SceneWriter(const SourceList& scene, const DetectedModel& model) {
  const WriterEntry& writer = EntryOf(model);
  if (&writer == &kObjectLinesWriter) return "an unknown writer";
  // An empty signature would be found at position 0 of the first line, and that line's text would
  // pass for a version.
  const std::string version = writer.signature.empty() ? std::string() : VersionAfter(scene, writer.signature);
  return std::string(writer.name) + (version.empty() ? "" : " " + version);
}

std::string SceneSummary(std::string_view scene_name, const SourceList& scene, const DetectedModel& model,
                         const ConversionReport& report) {
  if (!model.holds_model) return NoModelText(scene_name);
  std::string text = std::string(scene_name) + ": written by " + SceneWriter(scene, model) + "; model " +
                     std::string(model.FileName()) + "; " +
                     Counted(std::max<std::size_t>(report.files, 1), "file", "files") + ", " +
                     Counted(report.placements, "placement", "placements");

  std::string lost;
  // The separator depends on what is already there, so an empty first item leaves the list empty
  // and the line can still end in "nothing lost".
  const auto add = [&lost](const std::string& item) { lost += (lost.empty() ? "" : ", ") + item; };
  const WriterEntry& writer = EntryOf(model);
  if (&writer == &kL3pWriter) {
    const L3pWarnings warnings = CountL3pWarnings(scene);
    if (warnings.not_resolved) add(Counted(warnings.not_resolved, "file", "files") + " L3P did not resolve");
    if (warnings.not_written) add(Counted(warnings.not_written, "file", "files") + " L3P did not write");
  } else {
    add(std::string(writer.lost));
  }
  if (report.colours_by_value)
    add(Counted(report.colours_by_value, "colour", "colours") + " matched by value" + std::string(kSeeNotes));
  if (report.dropped) add(Counted(report.dropped, "unsound line kept as a comment", "unsound lines kept as comments"));
  if (const std::string notice = ReportNotice(report); !notice.empty()) add(notice);
  // Notes of the three kinds named elsewhere in the line are taken off: 7 notes with 2, 1 and 1 of
  // those leave 3. The counts are unsigned, so notes must include all three kinds.
  if (const std::size_t others =
          report.notes - report.colours_by_value - report.unknown_colours - report.pieces_left_out)
    add(Counted(others, "other note", "other notes") + std::string(kSeeNotes));
  return text + (lost.empty() ? "; nothing lost" : "; lost: " + lost);
}

std::string ReportNotice(const ConversionReport& report) {
  std::string notice;
  if (report.unknown_colours)
    notice =
        Counted(report.unknown_colours, "colour", "colours") + " not known, written as 16" + std::string(kSeeNotes);
  // The comma appears only when the colours came first; pieces alone start the text.
  if (report.pieces_left_out)
    notice += (notice.empty() ? "" : ", ") + Counted(report.pieces_left_out, "piece", "pieces") +
              " without a part's name left out" + std::string(kSeeNotes);
  return notice;
}

std::string NoModelText(std::string_view scene_name) {
  const std::vector<WriterRead> writers = WritersRead();
  std::string tried;
  // Stops before the last writer, which follows "and" and is given by its versions text. The list
  // must hold at least one writer for back() to be valid.
  for (std::size_t index = 0; index + 1 < writers.size(); ++index) tried += writers[index].name + ", ";
  return "No model found in " + std::string(scene_name) + ": tried " + tried + "and " + writers.back().versions;
}

}  // namespace kelvaro
