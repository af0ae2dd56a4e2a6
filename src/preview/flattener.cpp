/*
 * Expands a model into one flat list of coloured triangles and segments. Walk emits a file's own
 * shapes and hands its references to Place, which combines placement and colour, finds the file
 * and calls Walk again. The output and the stack of files being walked are shared by the whole
 * recursion. Names that cannot be drawn are gathered along the way and copied to the result at the
 * end.
 */
#include "preview/flattener.h"

#include <algorithm>
#include <set>

namespace kelvaro {
namespace {

constexpr long kMainColour = 16;
constexpr long kEdgeColour = 24;
constexpr long kLightGrey = 7;

// One brick's box: corners i with x = ±10 by bit 0, y = 0 or 24 by bit 1, z = ±10 by bit 2.
Vec3 BoxCorner(int i) { return {(i & 1) ? 10.0 : -10.0, (i & 2) ? 24.0 : 0.0, (i & 4) ? 10.0 : -10.0}; }
// Each face lists its corners around the outline, so that cutting it along the first and third
// corner gives two triangles that cover it: 0, 1, 3, 2 becomes 0-1-3 and 0-3-2.
constexpr int kBoxFaces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
constexpr int kBoxEdges[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                                  {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};

class Flattener {
 public:
  // Only references are kept, so the model and the loader must outlive this object.
  Flattener(const ModelSections& model, const ModelLoader& loader) : model_(model), loader_(loader) {}

  FlatModel Run() {
    // The main file's own section, so that a file placing it again is seen as a cycle.
    const LDrawFile& main = model_.main_name.empty() ? model_.main : model_.sections.at(model_.main_name);
    Walk(main, Transform{}, loader_.Colours().Pair(kLightGrey));
    out_.missing.assign(missing_.begin(), missing_.end());
    out_.unreadable.assign(unreadable_.begin(), unreadable_.end());
    out_.cycles.assign(cycles_.begin(), cycles_.end());
    // Moves the result out, so an object is good for one run.
    return std::move(out_);
  }

 private:
  Rgba FaceColour(long code, const ColourPair& current) const {
    if (code == kMainColour) return current.face;
    if (code == kEdgeColour) return current.edge;
    return loader_.Colours().Pair(code).face;
  }

  // Gives the pair that a placed file inherits. With code 24 both halves become the parent's edge
  // colour, so 16 and 24 inside that file draw alike.
  ColourPair PlacedColour(long code, const ColourPair& current) const {
    if (code == kMainColour) return current;
    if (code == kEdgeColour) return {current.edge, current.edge};
    return loader_.Colours().Pair(code);
  }

  void Walk(const LDrawFile& file, const Transform& placement, const ColourPair& colour) {
    walking_.push_back(&file);
    for (const Shape& face : file.faces) {
      const Rgba rgba = FaceColour(face.colour, colour);
      const Vec3 a = placement.Apply(face.corners[0]);
      const Vec3 c = placement.Apply(face.corners[2]);
      out_.triangles.push_back({{a, placement.Apply(face.corners[1]), c}, rgba});
      // A quad is cut along the diagonal from corner 0 to corner 2, with both halves in the same
      // colour.
      if (face.corner_count == 4) out_.triangles.push_back({{a, c, placement.Apply(face.corners[3])}, rgba});
    }
    for (const Shape& edge : file.edges) {
      out_.segments.push_back(
          {{placement.Apply(edge.corners[0]), placement.Apply(edge.corners[1])}, FaceColour(edge.colour, colour)});
    }
    for (const FileReference& reference : file.references) Place(reference, placement, colour);
    walking_.pop_back();
  }

  void Place(const FileReference& reference, const Transform& parent, const ColourPair& parent_colour) {
    // The parent comes first: a point goes through the reference's own placement and then through
    // the parent's.
    const Transform placement = parent.Then(reference.placement);
    const ColourPair colour = PlacedColour(reference.colour, parent_colour);
    std::shared_ptr<const LDrawFile> kept;
    const LDrawFile* file = nullptr;
    if (const auto section = model_.sections.find(reference.name); section != model_.sections.end()) {
      file = &section->second;
    } else if (!loader_.HasLibrary()) {
      AddBox(placement, colour);
      return;
    } else {
      const LibraryFile found = loader_.Find(reference.name);
      // A library file over the size limit also arrives here as missing, since the loader leaves
      // its state at that.
      if (found.state == LibraryFile::State::kMissing) missing_.insert(reference.name);
      if (found.state == LibraryFile::State::kUnreadable) unreadable_.insert(reference.name);
      // Shares ownership of the parsed file until the Walk below has returned, as file and the
      // walking stack hold plain pointers.
      kept = found.file;
      file = kept.get();
    }
    if (file == nullptr) return;
    // Files are compared by address, which works because sections stay put in the model and the
    // loader hands out one cached object per name. Only the files on the current path count, so
    // using a part many times side by side is no cycle.
    if (std::find(walking_.begin(), walking_.end(), file) != walking_.end()) {
      cycles_.insert(reference.name);
      return;
    }
    Walk(*file, placement, colour);
  }

  void AddBox(const Transform& placement, const ColourPair& colour) {
    Vec3 corners[8];
    for (int i = 0; i < 8; ++i) corners[i] = placement.Apply(BoxCorner(i));
    for (const auto& face : kBoxFaces) {
      out_.triangles.push_back({{corners[face[0]], corners[face[1]], corners[face[2]]}, colour.face});
      out_.triangles.push_back({{corners[face[0]], corners[face[2]], corners[face[3]]}, colour.face});
    }
    for (const auto& edge : kBoxEdges) out_.segments.push_back({{corners[edge[0]], corners[edge[1]]}, colour.edge});
  }

  const ModelSections& model_;
  const ModelLoader& loader_;
  FlatModel out_;
  std::vector<const LDrawFile*> walking_;
  // Sets make the reported names sorted and unique, however often a file is placed.
  std::set<std::string> missing_;
  std::set<std::string> unreadable_;
  std::set<std::string> cycles_;
};

}  // namespace

FlatModel FlattenModel(const ModelSections& model, const ModelLoader& loader) { return Flattener(model, loader).Run(); }

}  // namespace kelvaro
