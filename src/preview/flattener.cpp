/*
 * Turns a model into meshes, each kept once, and a flat list of placements with resolved colours.
 * Walk goes down the model's sections with a stack of its own and hands meshes to Place. A
 * section's own faces and edges come from OwnMesh, while MergedMesh joins a library file with what
 * it places; both remember their results by the file's address. New meshes go through Keep, which
 * gives them their index in out_.meshes. Limits are checked as the output grows and end the work
 * by throwing, whereas a stop request gives an empty result.
 */
#include "preview/flattener.h"

#include <cmath>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "conversion/error.h"

namespace kelvaro {
namespace {

constexpr long kMainColour = 16;
constexpr long kEdgeColour = 24;
constexpr long kLightGrey = 7;
// How many steps of a walk pass between two looks at the stop flag.
constexpr std::size_t kStepsBetweenStopChecks = 1024;
// Sub-models that place nothing drawable still cost their walk: a few per placement at most.
constexpr std::size_t kWalkedPerPlacement = 4;

// One brick's box: corners i with x = ±10 by bit 0, y = 0 or 24 by bit 1, z = ±10 by bit 2.
Vec3 BoxCorner(int i) { return {(i & 1) ? 10.0 : -10.0, (i & 2) ? 24.0 : 0.0, (i & 4) ? 10.0 : -10.0}; }
// Corners go round the rim, neighbours differing in one bit: 0, 1, 3, 2. Opposite faces are listed
// in the same direction, so they are not wound alike as seen from outside, and BrickBox adds them
// as two-sided.
constexpr int kBoxFaces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
constexpr int kBoxEdges[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                                  {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};

Mesh BrickBox(const ColourTable& colours) {
  MeshBuilder box(colours);
  for (const auto& face : kBoxFaces) {
    const Vec3 corners[4] = {BoxCorner(face[0]), BoxCorner(face[1]), BoxCorner(face[2]), BoxCorner(face[3])};
    // Codes 16 and 24, not fixed colours, let the one box mesh serve placements of different
    // colours.
    box.AddFace(corners, 4, kMainColour, true);
  }
  for (const auto& edge : kBoxEdges) box.AddEdge(BoxCorner(edge[0]), BoxCorner(edge[1]), kEdgeColour);
  return box.Take();
}

std::optional<MeshPlacement> SinglePrecision(const Transform& transform, std::uint32_t mesh, const ColourPair& colour,
                                             bool inverted) {
  MeshPlacement placement{{}, {}, mesh, colour, inverted};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column)
      placement.rows[row][column] = static_cast<float>(transform.rows[row][column]);
  }
  placement.offset[0] = static_cast<float>(transform.offset.x);
  placement.offset[1] = static_cast<float>(transform.offset.y);
  placement.offset[2] = static_cast<float>(transform.offset.z);
  for (int i = 0; i < 12; ++i) {
    // The nine matrix entries row by row, then the offset: 5 is rows[1][2], 10 is offset[1]. The
    // check comes after narrowing because a finite double can be too large for a float.
    const float value = i < 9 ? placement.rows[i / 3][i % 3] : placement.offset[i - 9];
    if (!std::isfinite(value)) return std::nullopt;
  }
  return placement;
}

class Flattener {
 public:
  Flattener(const ModelSections& model, const ModelLoader& loader, const StopFlag* stop, const PictureLimits& limits)
      : model_(model), loader_(loader), stop_(stop), limits_(limits) {}

  // A main_name that is not empty must be among the sections, or the lookup throws
  // std::out_of_range. The sets make the three name lists sorted and free of duplicates. The
  // result is moved out, so a Flattener is good for one run.
  std::optional<FlatModel> Run() {
    // The main file's own section, so that a file placing it again is seen as a cycle.
    const LDrawFile& main = model_.main_name.empty() ? model_.main : model_.sections.at(model_.main_name);
    if (!Walk(main)) return std::nullopt;
    out_.missing.assign(missing_.begin(), missing_.end());
    out_.unreadable.assign(unreadable_.begin(), unreadable_.end());
    out_.cycles.assign(cycles_.begin(), cycles_.end());
    return std::move(out_);
  }

 private:
  // A file being walked: its placement, its colour and the next of its lines to place.
  struct Frame {
    const LDrawFile* file;
    // Already combined with the placements above it, so it leads from this file's coordinates
    // straight to the model's.
    Transform placement;
    ColourPair colour;
    bool inverted;
    std::size_t next = 0;
  };

  // A library file whose mesh is being made, with the next of its lines to look at.
  struct MeshFrame {
    const LDrawFile* file;
    std::string name;
    std::size_t next = 0;
  };

  ColourPair PlacedColour(long code, const ColourPair& current) const {
    if (code == kMainColour) return current;
    // The edge colour becomes the face colour too, so whatever lies below with code 16 is drawn in
    // it.
    if (code == kEdgeColour) return {current.edge, current.edge};
    return loader_.Colours().Pair(code);
  }

  bool Stopped() {
    // Walk and MergedMesh share this counter, so the flag is read at steps 1024, 2048 and so on,
    // and a stop can go unnoticed for up to 1023 steps.
    if (++steps_ % kStepsBetweenStopChecks != 0) return false;
    return stop_ != nullptr && stop_->load(std::memory_order_relaxed);
  }

  // The model's sections as placements of meshes, depth first.
  bool Walk(const LDrawFile& main) {
    std::vector<Frame> path;
    // Holds just the files now on path. A section placed twice side by side is therefore no cycle,
    // since it is erased when its first frame is popped.
    std::unordered_set<const LDrawFile*> on_path;
    const auto enter = [&](const LDrawFile& file, const Transform& placement, const ColourPair& colour, bool inverted) {
      path.push_back({&file, placement, colour, inverted});
      on_path.insert(&file);
      if (!file.faces.empty() || !file.edges.empty()) Place(OwnMesh(file), placement, colour, inverted);
    };
    enter(main, Transform{}, loader_.Colours().Pair(kLightGrey), false);
    while (!path.empty()) {
      if (Stopped()) return false;
      Frame& top = path.back();
      if (top.next == top.file->references.size()) {
        on_path.erase(top.file);
        path.pop_back();
        continue;
      }
      // Counts the lines followed, whether or not they draw anything. Few lines can mean a long
      // walk: ten nested levels that each place the next ten times reach 10^10 steps. With the
      // default limits the walk ends after 4,000,000.
      if (++walked_ > limits_.placements * kWalkedPerPlacement) {
        throw Error("The picture is not drawn: the model places more than " +
                    std::to_string(limits_.placements * kWalkedPerPlacement) + " files");
      }
      // The index moves on before the descent, so this frame later resumes at the following line.
      // The push in enter may move the frames, so top must not be used after it.
      const FileReference& reference = top.file->references[top.next++];
      const Transform placement = top.placement.Then(reference.placement);
      const ColourPair colour = PlacedColour(reference.colour, top.colour);
      // Works as an exclusive or: two inversions on the way down cancel.
      const bool inverted = top.inverted != reference.inverted;
      if (const auto section = model_.sections.find(reference.name); section != model_.sections.end()) {
        if (on_path.contains(&section->second)) {
          cycles_.insert(reference.name);
        } else {
          enter(section->second, placement, colour, inverted);
        }
        continue;
      }
      if (!loader_.HasLibrary()) {
        Place(BoxMesh(), placement, colour, inverted);
        continue;
      }
      const LDrawFile* file = LibraryFileFor(reference.name);
      if (file == nullptr) continue;
      const std::optional<std::uint32_t> mesh = MergedMesh(*file, reference.name);
      // An empty result here means that the walk was stopped; files that cannot be found were
      // skipped above.
      if (!mesh) return false;
      Place(*mesh, placement, colour, inverted);
    }
    return true;
  }

  void Place(std::uint32_t mesh, const Transform& placement, const ColourPair& colour, bool inverted) {
    // Empty meshes are dropped before the counts below, so they use up none of the placement
    // limit.
    if (out_.meshes[mesh].Empty()) return;
    const std::optional<MeshPlacement> placed = SinglePrecision(placement, mesh, colour, inverted);
    if (!placed) return;
    if (out_.placements.size() == limits_.placements) {
      throw Error("The picture is not drawn: the model places more than " + std::to_string(limits_.placements) +
                  " parts");
    }
    // Counts the mesh again for each placement: one of size 500 placed 1000 times adds 500,000
    // here, but 500 to kept_size_.
    out_.drawn_size += out_.meshes[mesh].Size();
    if (out_.drawn_size > limits_.drawn_size) {
      throw Error("The picture is not drawn: its parts have more than " + std::to_string(limits_.drawn_size) +
                  " faces and edges");
    }
    out_.placements.push_back(*placed);
  }

  std::uint32_t Keep(Mesh mesh) {
    kept_size_ += mesh.Size();
    if (kept_size_ > limits_.mesh_size) {
      throw Error("The picture is not drawn: the model's parts have more than " + std::to_string(limits_.mesh_size) +
                  " different faces and edges");
    }
    out_.meshes.push_back(std::move(mesh));
    // The index stays valid because meshes are only appended. A reference to a mesh does not,
    // since the vector may move its elements when it grows.
    return static_cast<std::uint32_t>(out_.meshes.size() - 1);
  }

  std::uint32_t BoxMesh() {
    if (!box_mesh_) box_mesh_ = Keep(BrickBox(loader_.Colours()));
    return *box_mesh_;
  }

  // A section's own faces and edges, once for all its placements.
  std::uint32_t OwnMesh(const LDrawFile& file) {
    // The address is a sound key because the sections belong to model_, which stays unchanged
    // during the run.
    if (const auto found = own_meshes_.find(&file); found != own_meshes_.end()) return found->second;
    MeshBuilder builder(loader_.Colours());
    AddOwnLines(file, builder);
    const std::uint32_t mesh = Keep(builder.Take());
    own_meshes_.emplace(&file, mesh);
    return mesh;
  }

  void AddOwnLines(const LDrawFile& file, MeshBuilder& builder) const {
    for (const Shape& face : file.faces) builder.AddFace(face.corners, face.corner_count, face.colour, face.two_sided);
    for (const Shape& edge : file.edges) builder.AddEdge(edge.corners[0], edge.corners[1], edge.colour);
  }

  const LDrawFile* LibraryFileFor(const std::string& name) {
    const LibraryFile found = loader_.Find(name);
    if (found.state == LibraryFile::State::kMissing) missing_.insert(name);
    if (found.state == LibraryFile::State::kUnreadable) unreadable_.insert(name);
    // The loader keeps every file it has read for as long as it lives.
    return found.file.get();
  }

  // What a line inside a library file places: a section of the model, else a library file.
  const LDrawFile* FileFor(const std::string& name) {
    if (const auto section = model_.sections.find(name); section != model_.sections.end()) return &section->second;
    return LibraryFileFor(name);
  }

  // The mesh of a library file with everything it places, made once: the files it places
  // first, from a stack of its own.
  std::optional<std::uint32_t> MergedMesh(const LDrawFile& root, const std::string& root_name) {
    if (const auto found = merged_meshes_.find(&root); found != merged_meshes_.end()) return found->second;
    std::vector<MeshFrame> stack{{&root, root_name}};
    std::unordered_set<const LDrawFile*> on_stack{&root};
    while (!stack.empty()) {
      if (Stopped()) return std::nullopt;
      MeshFrame& top = stack.back();
      // A file waits here until the files it places have their meshes: if A places B and B places
      // C, the meshes are made in the order C, B, A.
      if (top.next < top.file->references.size()) {
        const std::string& name = top.file->references[top.next++].name;
        const LDrawFile* inner = FileFor(name);
        if (inner == nullptr || merged_meshes_.contains(inner)) continue;
        if (on_stack.contains(inner)) {
          cycles_.insert(name);
          continue;
        }
        on_stack.insert(inner);
        stack.push_back({inner, name});
        continue;
      }
      MeshBuilder builder(loader_.Colours());
      AddOwnLines(*top.file, builder);
      for (const FileReference& reference : top.file->references) {
        const LDrawFile* inner = FileFor(reference.name);
        const auto found = inner == nullptr ? merged_meshes_.end() : merged_meshes_.find(inner);
        // Leaves out files that were not found and the placement that closes a cycle. If A places
        // B and B places A, B is built first without A, and A then includes B.
        if (found == merged_meshes_.end()) continue;
        const Mesh& mesh = out_.meshes[found->second];
        // Checked before the copy, because nested files multiply: each level that places the one
        // below ten times is ten times as large.
        if (builder.Size() + mesh.Size() > limits_.mesh_size) {
          throw Error("The picture is not drawn: " + top.name + " has more than " + std::to_string(limits_.mesh_size) +
                      " faces and edges with the files it places");
        }
        // The colour goes in as a code, not resolved as in Walk, because the merged mesh is shared
        // by placements of different colours.
        builder.AddPlaced(mesh, reference.placement, reference.colour, reference.inverted, !top.file->certified);
      }
      merged_meshes_.emplace(top.file, Keep(builder.Take()));
      on_stack.erase(top.file);
      stack.pop_back();
    }
    // The root is the last to leave the stack, so its mesh is there by now.
    return merged_meshes_.at(&root);
  }

  const ModelSections& model_;
  const ModelLoader& loader_;
  const StopFlag* stop_;
  // Held by reference, like the model and the loader, so a Flattener must not outlive the call
  // that made it: defaulted limits are a temporary of that call.
  const PictureLimits& limits_;
  FlatModel out_;
  std::size_t steps_ = 0;
  std::size_t walked_ = 0;
  // Inner files count with their own meshes and again inside the files they are merged into.
  std::size_t kept_size_ = 0;
  std::optional<std::uint32_t> box_mesh_;
  std::unordered_map<const LDrawFile*, std::uint32_t> own_meshes_;
  std::unordered_map<const LDrawFile*, std::uint32_t> merged_meshes_;
  std::set<std::string> missing_;
  std::set<std::string> unreadable_;
  std::set<std::string> cycles_;
};

}  // namespace

std::optional<FlatModel> FlattenModel(const ModelSections& model, const ModelLoader& loader, const StopFlag* stop,
                                      const PictureLimits& limits) {
  return Flattener(model, loader, stop, limits).Run();
}

}  // namespace kelvaro
