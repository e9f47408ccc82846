/*
 * Gathers the sprites whose names match the filter from the SVG sources and paints them into a
 * grid of labelled cells, which is saved as one PNG. The grid is sized from the number of sprites,
 * so all of them are parsed before the surface is made. A bad source, an empty selection and a
 * failed save each end in an exception.
 */
#include "ContactSheet.h"

#include <regex>
#include <stdexcept>

#include "SvgSprite.h"
#include "engine/core/Files.h"

namespace threefold::packer {
namespace {

constexpr int GAP = 8;
constexpr int LABEL_HEIGHT = 16;
constexpr double FONT_SIZE = 12;
constexpr float MAX_ZOOM = 2;

std::vector<SvgSprite> CollectSprites(const ContactSheetOptions& options) {
    const std::regex filter(options.Filter);
    std::vector<SvgSprite> sprites;
    for (const auto& source : options.Sources) {
        for (const auto& file : FindFiles(source, ".svg")) {
            try {
                for (SvgSprite& sprite : SvgSprite::Parse(file, ReadFile(file).value_or(""))) {
                    if (std::regex_search(sprite.Name, filter)) sprites.push_back(std::move(sprite));
                }
            } catch (const std::runtime_error& error) {
                // The parser's message alone would not tell which of the sources is at fault.
                throw std::runtime_error(file.string() + ": " + error.what());
            }
        }
    }
    return sprites;
}

void DrawCell(cairo_t* context, const SvgSprite& sprite, double x, double y, int size) {
    cairo_set_source_rgb(context, 0.56, 0.62, 0.70);
    cairo_rectangle(context, x, y, size, size);
    cairo_fill(context);

    // The longer side decides the zoom: in a cell of 160, a sprite of 100 by 40 is drawn at 1.6,
    // while one of 40 by 40 stops at 2 instead of 4. Smaller pictures are centred.
    const Surface picture = sprite.Draw(std::min(MAX_ZOOM, size / std::max(sprite.Width, sprite.Height)));
    cairo_set_source_surface(context, picture.get(), x + (size - cairo_image_surface_get_width(picture.get())) / 2,
                             y + (size - cairo_image_surface_get_height(picture.get())) / 2);
    cairo_paint(context);

    cairo_text_extents_t extents;
    cairo_set_font_size(context, FONT_SIZE);
    cairo_text_extents(context, sprite.Name.c_str(), &extents);
    // A name too wide for its cell is shrunk to fit: one measured at 320 in a cell of 160 is
    // written at size 6.
    cairo_set_font_size(context, FONT_SIZE * std::min(1.0, size / extents.x_advance));
    cairo_set_source_rgb(context, 1, 1, 1);
    cairo_move_to(context, x, y + size + FONT_SIZE + 1);
    cairo_show_text(context, sprite.Name.c_str());
}

}  // namespace

void WriteContactSheet(const ContactSheetOptions& options) {
    const auto sprites = CollectSprites(options);
    // Must come before the clamp below, whose upper bound may not be less than 1.
    if (sprites.empty()) throw std::runtime_error("no sprite was found");

    const int count = std::ssize(sprites);
    const int stepX = options.CellSize + GAP, stepY = stepX + LABEL_HEIGHT;
    // At the default sizes 1600 / 168 gives 9 columns; fewer sprites make a narrower sheet, and a
    // width below one cell still gives one column.
    const int columns = std::clamp(options.Width / stepX, 1, count);
    const int rows = (count + columns - 1) / columns;
    const Surface sheet(cairo_image_surface_create(CAIRO_FORMAT_RGB24, columns * stepX + GAP, rows * stepY + GAP),
                        cairo_surface_destroy);
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> context(cairo_create(sheet.get()), cairo_destroy);
    cairo_set_source_rgb(context.get(), 0.22, 0.24, 0.30);
    cairo_paint(context.get());
    for (int i = 0; i < count; ++i) {
        DrawCell(context.get(), sprites[i], GAP + i % columns * stepX, GAP + i / columns * stepY, options.CellSize);
    }
    if (cairo_surface_write_to_png(sheet.get(), options.Output.c_str()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write " + options.Output.string());
    }
}

}  // namespace threefold::packer
