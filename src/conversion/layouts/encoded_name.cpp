/*
 * Spells a file name as an identifier by turning each character into a piece of text through a
 * function pointer. Sizing, comparing and building walk the same pieces in the same order, so they
 * agree without the identifier being stored. An EncodedName holds views, so the prefix and the
 * name must outlive it.
 */
#include "conversion/layouts/encoded_name.h"

#include <array>

#include "conversion/text/text_replace.h"

namespace kelvaro {
namespace {

constexpr std::array<char, 256 * 4> MakeHexPieces() {
  constexpr char kHexDigits[] = "0123456789ABCDEF";
  std::array<char, 256 * 4> pieces{};
  for (std::size_t byte = 0; byte < 256; ++byte) {
    pieces[byte * 4] = '_';
    pieces[byte * 4 + 1] = kHexDigits[byte >> 4];
    pieces[byte * 4 + 2] = kHexDigits[byte & 0xF];
    pieces[byte * 4 + 3] = '_';
  }
  return pieces;
}

// Byte n starts at offset n * 4, so 0x2B (43) finds "_2B_" at 172.
constexpr std::array<char, 256 * 4> kHexPieces = MakeHexPieces();

}  // namespace

std::string_view HexPiece(unsigned char byte) { return std::string_view(kHexPieces.data() + byte * 4, 4); }

EncodedName::EncodedName(std::string_view prefix, std::string_view name, Piece piece)
    : prefix_(prefix), name_(name), piece_(piece) {}

std::size_t EncodedName::Size() const {
  std::size_t size = prefix_.size();
  // Bound by reference, since a piece may be a view of the character inside name_ itself.
  for (const char& c : name_) size += piece_(c).size();
  return size;
}

bool EncodedName::EqualsIgnoringCase(std::string_view text) const {
  if (!kelvaro::EqualsIgnoringCase(text.substr(0, prefix_.size()), prefix_)) return false;
  std::size_t at = prefix_.size();
  for (const char& c : name_) {
    const std::string_view piece = piece_(c);
    if (text.size() - at < piece.size() || !kelvaro::EqualsIgnoringCase(text.substr(at, piece.size()), piece))
      return false;
    at += piece.size();
  }
  return at == text.size();
}

std::string EncodedName::Text() const {
  std::string text;
  text.reserve(Size());
  text += prefix_;
  for (const char& c : name_) text += piece_(c);
  return text;
}

}  // namespace kelvaro
