#pragma once

class QWidget;

namespace kelvaro {

/// Lets a child grow with its parent: its right edge keeps the distance from the
/// parent's right edge that it has when the parent is as wide as designed, and it
/// never gets narrower than it stands now.
void AnchorRightEdge(QWidget& child, int designed_parent_width);

}  // namespace kelvaro
