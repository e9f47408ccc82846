#pragma once

#include <cairo.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Asset.h"

namespace threefold::packer {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// One sprite as an SVG document of its own.
struct SvgSprite {
    std::string Name;
    std::string Document;
    float Width = 0, Height = 0;
    float Density = 1;
    std::array<float, 2> Pivot{};   // from the top left
    std::array<float, 4> Border{};  // left, top, right, bottom

    // The sprite of a plain file, or those of a sheet. Throws, naming the line, when the text is malformed.
    static std::vector<SvgSprite> Parse(const std::filesystem::path& file, const std::string& text);

    // Draws at `scale` pixels to the SVG unit.
    Surface Draw(float scale) const;
    std::string ToPng() const;
};

std::vector<Asset> ReadSprites(const std::filesystem::path& file, const std::string& text);

}  // namespace threefold::packer
