/*
 * Thickens and crops coverage bitmaps, returning a new bitmap and leaving the source as it was.
 * Both methods move Left and Top along with the pixels, so the shape keeps its place relative to
 * the pen.
 */
#include "engine/text/GlyphBitmap.h"

#include <algorithm>
#include <cmath>

namespace threefold {

GlyphBitmap GlyphBitmap::Grown(float radius) const {
    if (radius <= 0 || Coverage.empty()) return *this;
    const int reach = static_cast<int>(std::ceil(radius));
    const int side = 2 * reach + 1;
    GlyphBitmap grown{Width + 2 * reach, Height + 2 * reach, Left - reach, Top + reach, {}};
    grown.Coverage.resize(static_cast<size_t>(grown.Width) * grown.Height);

    // A pixel's coverage tells how far the edge lies beyond it, so adding it to the brush keeps the edge smooth.
    std::vector<int> brush;
    // With a radius of 1.5 the brush holds 382 at its centre, 127 one pixel away and -127 two
    // away. Added to a full 255 and capped, that leaves 255 one pixel out and 128 two out: an edge
    // 1.5 pixels further on.
    for (int y = -reach; y <= reach; ++y) {
        for (int x = -reach; x <= reach; ++x) brush.push_back(static_cast<int>(255 * (radius - std::hypot(x, y))));
    }
    const auto isSolid = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < Width && y < Height && Coverage[y * Width + x] == 255;
    };
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            const int value = Coverage[y * Width + x];
            if (value == 0) continue;
            // The top left corner of the brush's square. The margin of the larger bitmap and the
            // reach of the brush cancel out.
            std::uint8_t* row = &grown.Coverage[y * grown.Width + x];
            // Inside the shape, a solid pixel nearer to the target covers whatever this one's
            // brush would, so its centre is enough.
            if (value == 255 && isSolid(x - 1, y) && isSolid(x + 1, y) && isSolid(x, y - 1) && isSolid(x, y + 1)) {
                row[reach * grown.Width + reach] = 255;
                continue;
            }
            const int* dab = brush.data();
            for (int j = 0; j < side; ++j, row += grown.Width) {
                for (int i = 0; i < side; ++i, ++dab) {
                    if (value + *dab > row[i]) row[i] = static_cast<std::uint8_t>(std::min(value + *dab, 255));
                }
            }
        }
    }
    return grown;
}

GlyphBitmap GlyphBitmap::Trimmed() const {
    int minX = Width, minY = Height, maxX = -1, maxY = -1;
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            if (Coverage[y * Width + x] == 0) continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = y;
        }
    }
    if (maxX < 0) return {};
    // Top counts upwards while rows run downwards, so rows cut off above lower it.
    GlyphBitmap trimmed{maxX - minX + 1, maxY - minY + 1, Left + minX, Top - minY, {}};
    for (int y = minY; y <= maxY; ++y) {
        const auto row = Coverage.begin() + y * Width + minX;
        trimmed.Coverage.insert(trimmed.Coverage.end(), row, row + trimmed.Width);
    }
    return trimmed;
}

}  // namespace threefold
