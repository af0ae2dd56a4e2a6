#pragma once

#include <span>
#include <string>
#include <vector>

#include "conversion/scene_layout.h"

namespace kelvaro {

/// A scene layout and the entry of the writer whose scenes it reads.
struct WriterLayout {
  const SceneLayout& layout;
  const WriterEntry& entry;
};

/// Every layout with its entry, in the order detection tries them: the only list of
/// them. The last, the object lines' layout, takes any scene.
std::span<const WriterLayout> WriterLayouts();

/// A writer as the help texts list it.
struct WriterRead {
  std::string name;
  std::string versions;  ///< the versions of each of its layouts, joined by ", "
  std::string lost;      ///< what the scenes of its first layout lose
};

/// The writers of WriterLayouts() in its order, the layouts of one writer as one
/// entry; the last is the reading of any other scene.
std::vector<WriterRead> WritersRead();

}  // namespace kelvaro
