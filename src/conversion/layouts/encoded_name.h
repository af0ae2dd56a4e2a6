#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kelvaro {

/// A file name as a scene writes it in an identifier, piece by piece: each
/// character becomes its own piece of text. Comparing with a scene's text goes
/// piece by piece too, so a name of any length is looked for without building its
/// identifier, which may be several times as long.
class EncodedName {
 public:
  /// The piece a character becomes; a character kept as it is returns itself.
  using Piece = std::string_view (*)(const char& c);

  /// The prefix comes before the first piece.
  EncodedName(std::string_view prefix, std::string_view name, Piece piece);

  /// The length of the identifier, counted piece by piece.
  std::size_t Size() const;
  /// Whether the text is the identifier, without regard to the case of ASCII letters.
  bool EqualsIgnoringCase(std::string_view text) const;
  /// The identifier.
  std::string Text() const;

 private:
  std::string_view prefix_;
  std::string_view name_;
  Piece piece_;
};

/// "_HH_" for a byte, with two upper-case hex digits.
std::string_view HexPiece(unsigned char byte);

}  // namespace kelvaro
