#include "conversion/ldraw/ldraw_colours.h"

#include <algorithm>
#include <array>
#include <string>

namespace kelvaro {
namespace {

// The current configuration's names and values, 16 (the colour a placement takes
// from its parent) and 24 (the edge colour) included.
constexpr std::array<LDrawColour, 162> kColours = {{
    {0, "Black", 5, 19, 29},
    {1, "Blue", 0, 85, 191},
    {2, "Green", 37, 122, 62},
    {3, "Dark Turquoise", 0, 131, 143},
    {4, "Red", 201, 26, 9},
    {5, "Dark Pink", 200, 112, 160},
    {6, "Brown", 88, 57, 39},
    {7, "Light Grey", 155, 161, 157},
    {8, "Dark Grey", 109, 110, 92},
    {9, "Light Blue", 180, 210, 227},
    {10, "Bright Green", 75, 159, 74},
    {11, "Light Turquoise", 85, 165, 175},
    {12, "Salmon", 242, 112, 94},
    {13, "Pink", 252, 151, 172},
    {14, "Yellow", 242, 205, 55},
    {15, "White", 255, 255, 255},
    {16, "Main Colour", 255, 255, 128},
    {17, "Light Green", 194, 218, 184},
    {18, "Light Yellow", 251, 230, 150},
    {19, "Tan", 228, 205, 158},
    {20, "Light Violet", 201, 202, 226},
    {21, "Glow In Dark Opaque", 224, 255, 176},
    {22, "Purple", 129, 0, 123},
    {23, "Dark Blue Violet", 32, 50, 176},
    {24, "Edge Colour", 127, 127, 127},
    {25, "Orange", 254, 138, 24},
    {26, "Magenta", 146, 57, 120},
    {27, "Lime", 187, 233, 11},
    {28, "Dark Tan", 149, 138, 115},
    {29, "Bright Pink", 228, 173, 200},
    {30, "Medium Lavender", 172, 120, 186},
    {31, "Lavender", 225, 213, 237},
    {32, "Trans Black IR Lens", 0, 0, 0},
    {33, "Trans Dark Blue", 0, 32, 160},
    {34, "Trans Green", 35, 120, 65},
    {35, "Trans Bright Green", 86, 230, 70},
    {36, "Trans Red", 201, 26, 9},
    {37, "Trans Dark Pink", 223, 102, 149},
    {38, "Trans Neon Orange", 255, 128, 13},
    {39, "Trans Very Light Blue", 193, 223, 240},
    {40, "Trans Black", 99, 95, 82},
    {41, "Trans Medium Blue", 85, 154, 183},
    {42, "Trans Neon Green", 192, 255, 0},
    {43, "Trans Light Blue", 174, 233, 239},
    {44, "Trans Bright Reddish Lilac", 150, 112, 159},
    {45, "Trans Pink", 252, 151, 172},
    {46, "Trans Yellow", 245, 205, 47},
    {47, "Trans Clear", 252, 252, 252},
    {52, "Trans Purple", 165, 165, 203},
    {54, "Trans Neon Yellow", 218, 176, 0},
    {57, "Trans Orange", 240, 143, 28},
    {60, "Chrome Antique Brass", 100, 90, 76},
    {61, "Chrome Blue", 108, 150, 191},
    {62, "Chrome Green", 60, 179, 113},
    {63, "Chrome Pink", 170, 77, 142},
    {64, "Chrome Black", 27, 42, 52},
    {65, "Rubber Yellow", 245, 205, 47},
    {66, "Rubber Trans Yellow", 202, 176, 0},
    {67, "Rubber Trans Clear", 255, 255, 255},
    {68, "Very Light Orange", 243, 207, 155},
    {69, "Bright Reddish Lilac", 205, 98, 152},
    {70, "Reddish Brown", 88, 42, 18},
    {71, "Light Bluish Grey", 160, 165, 169},
    {72, "Dark Bluish Grey", 108, 110, 104},
    {73, "Medium Blue", 92, 157, 209},
    {74, "Medium Green", 115, 220, 161},
    {75, "Speckle Black Copper", 0, 0, 0},
    {76, "Speckle Dark Bluish Grey Silver", 99, 95, 97},
    {77, "Light Pink", 254, 204, 207},
    {78, "Light Flesh", 246, 215, 179},
    {79, "Milky White", 255, 255, 255},
    {80, "Metallic Silver", 165, 169, 180},
    {81, "Metallic Green", 137, 155, 95},
    {82, "Metallic Gold", 219, 172, 52},
    {83, "Metallic Black", 26, 40, 49},
    {84, "Medium Dark Flesh", 204, 112, 42},
    {85, "Medium Lilac", 63, 54, 145},
    {86, "Dark Flesh", 124, 80, 58},
    {87, "Metallic Dark Grey", 109, 110, 92},
    {89, "Blue Violet", 76, 97, 219},
    {92, "Flesh", 208, 145, 104},
    {100, "Light Salmon", 254, 186, 189},
    {110, "Violet", 67, 84, 163},
    {112, "Medium Violet", 104, 116, 202},
    {114, "Glitter Trans Dark Pink", 223, 102, 149},
    {115, "Medium Lime", 199, 210, 60},
    {117, "Glitter Trans Clear", 255, 255, 255},
    {118, "Aqua", 179, 215, 209},
    {120, "Light Lime", 217, 228, 167},
    {125, "Light Orange", 249, 186, 97},
    {128, "Dark Nougat", 173, 97, 64},
    {129, "Glitter Trans Purple", 100, 0, 97},
    {132, "Speckle Black Silver", 0, 0, 0},
    {133, "Speckle Black Gold", 0, 0, 0},
    {134, "Copper", 150, 74, 39},
    {135, "Pearl Light Grey", 156, 163, 168},
    {137, "Metal Blue", 86, 119, 186},
    {142, "Pearl Light Gold", 220, 190, 97},
    {148, "Pearl Dark Grey", 87, 88, 87},
    {150, "Pearl Very Light Grey", 187, 189, 188},
    {151, "Very Light Bluish Grey", 230, 227, 224},
    {178, "Flat Dark Gold", 180, 136, 62},
    {179, "Flat Silver", 137, 135, 136},
    {183, "Pearl White", 242, 243, 242},
    {184, "Metallic Bright Red", 214, 0, 38},
    {186, "Metallic Dark Green", 0, 142, 60},
    {189, "Reddish Gold", 172, 130, 71},
    {191, "Bright Light Orange", 248, 187, 61},
    {212, "Bright Light Blue", 134, 193, 225},
    {216, "Rust", 179, 16, 4},
    {218, "Reddish Lilac", 142, 85, 151},
    {219, "Lilac", 86, 78, 157},
    {226, "Bright Light Yellow", 255, 240, 58},
    {231, "Trans Bright Light Orange", 252, 183, 109},
    {232, "Sky Blue", 86, 190, 214},
    {234, "Trans Fire Yellow", 251, 232, 144},
    {256, "Rubber Black", 33, 33, 33},
    {272, "Dark Blue", 13, 50, 91},
    {273, "Rubber Blue", 0, 51, 178},
    {284, "Trans Reddish Lilac", 194, 129, 165},
    {285, "Trans Light Green", 125, 194, 145},
    {288, "Dark Green", 24, 70, 50},
    {293, "Trans Light Blue Violet", 107, 171, 228},
    {294, "Glow In Dark Trans", 189, 198, 173},
    {295, "Flamingo Pink", 255, 148, 194},
    {297, "Pearl Gold", 204, 156, 43},
    {300, "Metallic Copper", 194, 127, 83},
    {302, "Glitter Trans Light Blue", 174, 233, 239},
    {308, "Dark Brown", 53, 33, 0},
    {313, "Maersk Blue", 84, 169, 200},
    {320, "Dark Red", 114, 14, 15},
    {321, "Dark Azure", 20, 152, 215},
    {322, "Medium Azure", 62, 194, 221},
    {323, "Light Aqua", 189, 220, 216},
    {324, "Rubber Red", 196, 0, 38},
    {326, "Yellowish Green", 223, 238, 165},
    {329, "Glow In Dark White", 245, 243, 215},
    {330, "Olive Green", 155, 154, 90},
    {334, "Chrome Gold", 187, 165, 61},
    {335, "Sand Red", 214, 117, 114},
    {339, "Glitter Trans Neon Green", 192, 255, 0},
    {350, "Rubber Orange", 208, 102, 16},
    {351, "Medium Dark Pink", 247, 133, 177},
    {366, "Earth Orange", 250, 156, 28},
    {373, "Sand Purple", 132, 94, 132},
    {375, "Rubber Light Grey", 193, 194, 193},
    {378, "Sand Green", 160, 188, 172},
    {379, "Sand Blue", 89, 113, 132},
    {383, "Chrome Silver", 224, 224, 224},
    {406, "Rubber Dark Blue", 0, 29, 104},
    {449, "Rubber Purple", 129, 0, 123},
    {450, "Fabuland Brown", 182, 123, 80},
    {462, "Medium Orange", 255, 167, 11},
    {484, "Dark Orange", 169, 85, 0},
    {490, "Rubber Lime", 215, 240, 0},
    {493, "Magnet", 101, 103, 97},
    {494, "Electric Contact Alloy", 208, 208, 208},
    {495, "Electric Contact Copper", 174, 122, 89},
    {496, "Rubber Light Bluish Grey", 163, 162, 164},
    {503, "Very Light Grey", 230, 227, 218},
    {504, "Rubber Flat Silver", 137, 135, 136},
    {511, "Rubber White", 250, 250, 250},
}};

// Names of an older configuration that later ones renamed.
struct FormerName {
  std::string_view name;
  int code;
};
constexpr std::array<FormerName, 4> kFormerNames = {{
    {"Light Purple", 69},
    {"Dark Purple", 85},
    {"Medium Purple", 218},
    {"Trans Light Purple", 44},
}};

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// One spelling for every way of writing a name: lower case, "_" as a blank, the
// British spellings the current configuration uses.
std::string NameKey(std::string_view name) {
  std::string key;
  for (const char c : name) key += c == '_' ? ' ' : LowerAscii(c);
  for (const auto& [american, british] :
       {std::pair<std::string_view, std::string_view>{"gray", "grey"}, {"color", "colour"}}) {
    for (std::size_t at = key.find(american); at != std::string::npos; at = key.find(american, at + british.size()))
      key.replace(at, american.size(), british);
  }
  return key;
}

}  // namespace

std::optional<int> ColourCodeOfName(std::string_view name) {
  const std::string key = NameKey(name);
  for (const LDrawColour& colour : kColours)
    if (NameKey(colour.name) == key) return colour.code;
  for (const FormerName& former : kFormerNames)
    if (NameKey(former.name) == key) return former.code;
  return std::nullopt;
}

std::span<const LDrawColour> AllColours() { return kColours; }

const LDrawColour& NearestColour(double red, double green, double blue) {
  const auto distance = [&](const LDrawColour& colour) {
    const double r = colour.red / 255.0 - red;
    const double g = colour.green / 255.0 - green;
    const double b = colour.blue / 255.0 - blue;
    return r * r + g * g + b * b;
  };
  // min_element keeps the first of equal distances, and the table runs by code.
  return *std::min_element(kColours.begin(), kColours.end(),
                           [&](const LDrawColour& a, const LDrawColour& b) { return distance(a) < distance(b); });
}

}  // namespace kelvaro
