/*
 * Supplies the pictures that the PNG tests encode, decode and compare pixel by pixel. They are
 * computed in memory from fixed numbers, so each run gets the same ones.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "preview/rgba_image.h"

namespace kelvaro::testing {

struct PngCase {
  std::string name;
  RgbaImage image;
};

/// A single pixel, flat areas beside transparent ones (as a model's picture has), gradients and
/// noise that deflate cannot shorten, in widths that are no multiple of anything.
inline std::vector<PngCase> PngCases() {
  std::vector<PngCase> cases;
  // White under zero alpha: the colour has to survive even where it cannot be seen.
  cases.push_back({"one transparent pixel", RgbaImage(1, 1, {255, 255, 255, 0})});

  RgbaImage model(800, 600, {255, 255, 255, 0});
  for (int y = 150; y < 450; ++y) {
    // The left edge moves one pixel every three rows, from 200 to 299, so neighbouring rows are
    // not all alike.
    for (int x = 200 + (y - 150) / 3; x < 600; ++x) {
      model.Set(x, y, y < 300 ? Rgba{201, 26, 9, 255} : Rgba{51, 51, 51, 255});
    }
  }
  cases.push_back({"a drawn model", std::move(model)});

  RgbaImage gradient(257, 31, {});
  for (int y = 0; y < gradient.height(); ++y) {
    for (int x = 0; x < gradient.width(); ++x) {
      // The casts wrap at 256: in the last column, x = 256 gives red 0 and alpha 255 again.
      gradient.Set(x, y,
                   {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(8 * y), static_cast<std::uint8_t>(x + y),
                    static_cast<std::uint8_t>(255 - x)});
    }
  }
  cases.push_back({"gradients", std::move(gradient)});

  RgbaImage noise(67, 45, {});
  std::uint32_t state = 12345;
  for (int y = 0; y < noise.height(); ++y) {
    for (int x = 0; x < noise.width(); ++x) {
      // Unsigned arithmetic wraps by definition, so the fixed start value yields the same noise on
      // every platform.
      state = state * 1664525U + 1013904223U;
      noise.Set(x, y,
                {static_cast<std::uint8_t>(state >> 24), static_cast<std::uint8_t>(state >> 16),
                 static_cast<std::uint8_t>(state >> 8), static_cast<std::uint8_t>(state)});
    }
  }
  cases.push_back({"noise", std::move(noise)});
  return cases;
}

}  // namespace kelvaro::testing
