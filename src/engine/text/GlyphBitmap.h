#pragma once

#include <cstdint>
#include <vector>

namespace threefold {

// The coverage of one rasterised character, top row first.
struct GlyphBitmap {
    int Width = 0;
    int Height = 0;
    // The top left pixel, measured from the pen: to the right of it and above the baseline.
    int Left = 0;
    int Top = 0;
    std::vector<std::uint8_t> Coverage;

    // The shape swept by a round brush. Outlines and extra weight are made this way, as it allows fractions of a pixel.
    GlyphBitmap Grown(float radius) const;
    // Without its empty rows and columns.
    GlyphBitmap Trimmed() const;
};

}  // namespace threefold
