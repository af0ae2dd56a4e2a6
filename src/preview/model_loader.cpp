/*
 * Cuts a model text into its sections and serves the parsed files of a parts library. A model is
 * read in one walk over its lines: a section header closes the section before it, and the end of
 * the text closes the last. The loader indexes the library and reads its colours when it is
 * constructed; after that only the cache changes, under its mutex.
 */
#include "preview/model_loader.h"

#include "conversion/text/line_scanner.h"

namespace kelvaro {
namespace {

constexpr std::string_view kFileMeta = "FILE";
// How many lines pass between two looks at the stop flag.
constexpr std::size_t kLinesBetweenStopChecks = 4096;

// The name after "0 FILE", when the line is one.
std::optional<std::string_view> SectionName(std::string_view line) {
  line = TrimBlanks(line);
  if (line.size() < 2 || line[0] != '0' || !IsBlank(line[1])) return std::nullopt;
  line = TrimBlanks(line.substr(1));
  // The name must stand apart from the keyword: "0 FILE a.ldr" gives "a.ldr", while "0 FILENAME
  // a.ldr" and a bare "0 FILE" count as ordinary lines.
  if (!line.starts_with(kFileMeta) || line.size() == kFileMeta.size() || !IsBlank(line[kFileMeta.size()])) {
    return std::nullopt;
  }
  return TrimBlanks(line.substr(kFileMeta.size()));
}

}  // namespace

std::optional<ModelSections> ReadModelSections(std::string_view text, const StopFlag* stop) {
  ModelSections model;
  std::string section_name;
  int sections_seen = 0;
  bool main_done = false;
  // The section being read, parsed up to `parsed` a few thousand lines at a time, so that
  // the stop flag is seen in a long one too.
  LDrawFile current;
  std::size_t parsed = 0;
  const auto parse_up_to = [&](std::size_t end) {
    LDrawFile more = ParseLDrawFile(text.substr(parsed, end - parsed));
    parsed = end;
    const auto append = [](auto& into, auto& from) { into.insert(into.end(), from.begin(), from.end()); };
    append(current.references, more.references);
    append(current.edges, more.edges);
    append(current.faces, more.faces);
  };
  const auto close_section = [&](std::size_t end) {
    parse_up_to(end);
    if (!main_done) {
      model.main = std::move(current);
      model.main_name = section_name;
      // The main file is kept under its own name too, so that a lookup by that name finds it;
      // emplace then leaves it in place when a later section repeats the name.
      if (!section_name.empty()) model.sections.emplace(section_name, model.main);
      main_done = true;
    } else {
      model.sections.emplace(section_name, std::move(current));
    }
    current = LDrawFile{};
  };
  std::size_t lines = 0;
  std::size_t line_start = 0;
  while (line_start < text.size()) {
    if (++lines % kLinesBetweenStopChecks == 0) {
      if (stop != nullptr && stop->load(std::memory_order_relaxed)) return std::nullopt;
      // Ends at the start of a line, so no line is split between two parses.
      parse_up_to(line_start);
    }
    std::size_t line_end = text.find('\n', line_start);
    if (line_end == std::string_view::npos) line_end = text.size();
    std::string_view line = text.substr(line_start, line_end - line_start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (const std::optional<std::string_view> name = SectionName(line)) {
      // The lines before the first section belong to it.
      if (sections_seen > 0) close_section(line_start);
      ++sections_seen;
      section_name = LookupName(*name);
    }
    line_start = line_end + 1;
  }
  close_section(text.size());
  return model;
}

ModelLoader::ModelLoader(const std::optional<std::string>& library_folder) {
  if (!library_folder) return;
  index_.emplace(*library_folder);
  if (const std::optional<std::string>& config = index_->ConfigFile()) {
    const std::optional<FileStart> text = ReadFileStart(*config, kLargestFile);
    if (text && text->whole) colours_ = ColourTable::FromLDConfig(text->text);
  }
}

LibraryFile ModelLoader::Find(const std::string& lookup_name) const {
  if (!index_) return {};
  {
    // The lock is released before the file is read, so a slow read does not hold up other lookups.
    const std::lock_guard lock(cache_mutex_);
    if (const auto cached = cache_.find(lookup_name); cached != cache_.end()) return cached->second;
  }
  LibraryFile result;
  if (const std::optional<std::string> path = index_->Find(lookup_name)) {
    const std::optional<FileStart> start = ReadFileStart(*path, kLargestFile);
    // A file cut off at the size limit matches neither branch and stays kMissing.
    if (!start) {
      result.state = LibraryFile::State::kUnreadable;
    } else if (start->whole) {
      result.state = LibraryFile::State::kFound;
      result.file = std::make_shared<const LDrawFile>(ParseLDrawFile(start->text));
    }
  }
  const std::lock_guard lock(cache_mutex_);
  // An entry that another thread put in meanwhile wins, so callers share one parsed file. Missing
  // and unreadable results are kept as well and not tried again.
  return cache_.emplace(lookup_name, result).first->second;
}

}  // namespace kelvaro
