#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "files/library_index.h"
#include "preview/colour_table.h"
#include "preview/ldraw_file.h"

namespace kelvaro {

/// A model held in memory: its main file and every "0 FILE" section by lookup name.
struct ModelSections {
  LDrawFile main;
  std::string main_name;  ///< lookup name of the main file's section; empty without one
  std::unordered_map<std::string, LDrawFile> sections;
};

/// Set from another thread to give up a picture; nothing more is done after it is seen.
using StopFlag = std::atomic<bool>;

/// Splits a model text at its "0 FILE NAME" lines. The main file is everything up to the
/// second of them (the first section with the lines before it), or the whole text; a name
/// given twice keeps its first section, as LDraw programs do. Nothing when stopped.
std::optional<ModelSections> ReadModelSections(std::string_view text, const StopFlag* stop);
inline ModelSections ReadModelSections(std::string_view text) { return *ReadModelSections(text, nullptr); }

/// A library file as the loader found it.
struct LibraryFile {
  enum class State { kFound, kMissing, kUnreadable };
  State state = State::kMissing;
  std::shared_ptr<const LDrawFile> file;  ///< set for kFound
};

/// The files a picture draws from the user's parts library. The library is indexed once, its
/// colours read once, and every file read at most once and kept, for every model drawn with
/// it; lookups may come from several threads at once.
class ModelLoader {
 public:
  /// Library files larger than this are left out, as if the library lacked them: no part is
  /// near it, and a picture must not take in a huge file by mistake.
  static constexpr std::size_t kLargestFile = 32 * 1024 * 1024;

  /// Without a folder there is no library and Kelvaro's own colours are used.
  explicit ModelLoader(const std::optional<std::string>& library_folder);

  bool HasLibrary() const { return index_.has_value(); }
  const ColourTable& Colours() const { return colours_; }

  /// The library's file for a lookup name, read and parsed on first use.
  LibraryFile Find(const std::string& lookup_name) const;

 private:
  std::optional<LibraryIndex> index_;
  ColourTable colours_;
  mutable std::mutex cache_mutex_;
  mutable std::unordered_map<std::string, LibraryFile> cache_;
};

}  // namespace kelvaro
