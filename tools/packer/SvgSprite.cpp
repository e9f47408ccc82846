/*
 * Cuts SVG text into sprites and bakes each one into a PNG. SvgFile parses and checks the text,
 * then gives every sprite a self-contained SVG document along with its measurements. ReadSprites
 * wraps these in assets whose callback runs ToPng, so errors in the markup surface while reading
 * and drawing waits until the callback is called. ToPng draws through librsvg and cairo, converts
 * cairo's premultiplied pixels to the straight alpha of PNG, fills in colour around the shapes and
 * encodes the result with libpng.
 */
#include "SvgSprite.h"

#include <fmt/format.h>
#include <librsvg/rsvg.h>
#include <png.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <pugixml.hpp>
#include <sstream>
#include <stdexcept>

namespace threefold::packer {
namespace {

constexpr float MAX_PIXELS = 4096;

// Visits an element and all elements below it.
void Walk(pugi::xml_node node, const std::function<void(pugi::xml_node)>& visit) {
    if (node.type() != pugi::node_element) return;
    visit(node);
    for (pugi::xml_node child : node.children()) Walk(child, visit);
}

// The ids that an element's own attributes point at, as href="#id" or url(#id).
std::vector<std::string> References(pugi::xml_node node) {
    std::vector<std::string> ids;
    for (pugi::xml_attribute attribute : node.attributes()) {
        const std::string_view value = attribute.value();
        // The suffix test accepts both href and xlink:href. In the other branch, fill="url(#glow)"
        // is cut after its first five characters "url(#" and before the bracket, which leaves
        // "glow".
        if (std::string_view(attribute.name()).ends_with("href") && value.starts_with('#')) {
            ids.emplace_back(value.substr(1));
        } else if (value.find("url(#") != value.npos) {
            const auto rest = value.substr(value.find("url(#") + 5);
            ids.emplace_back(rest.substr(0, rest.find(')')));
        }
    }
    return ids;
}

// A parsed SVG file, from which sprites are cut.
class SvgFile {
public:
    // Keeps a reference to the text, because Fail counts lines in it, so the string must outlive
    // this object.
    explicit SvgFile(const std::string& text) : mText(text) {
        const auto result = mDocument.load_buffer(text.data(), text.size());
        if (!result) Fail(result.offset, result.description());
        mRoot = mDocument.child("svg");
        if (!mRoot) Fail(0, "the root element is not <svg>");
        // All ids are collected before any reference is checked, so an element may refer to one
        // further down. With a duplicate id, emplace keeps the first element. The check also
        // guarantees that the lookup with at() in Dependencies succeeds.
        Walk(mRoot, [&](pugi::xml_node node) {
            if (auto id = node.attribute("id")) mById.emplace(id.value(), node);
        });
        // The rasteriser would silently leave such a shape out.
        Walk(mRoot, [&](pugi::xml_node node) {
            for (const auto& id : References(node)) {
                if (!mById.contains(id)) Fail(node.offset_debug(), "nothing has the id '" + id + "'");
            }
        });
    }

    std::vector<SvgSprite> Sprites(const std::string& fileName) const {
        // Without data-sheet the whole file is one sprite and keeps its text unchanged. With it,
        // only svg elements directly below the root become sprites, named by their ids.
        if (!mRoot.attribute("data-sheet")) return {Measure(mRoot, fileName, mText)};
        std::vector<SvgSprite> sprites;
        for (pugi::xml_node cell : mRoot.children("svg")) {
            if (!cell.attribute("id")) Fail(cell.offset_debug(), "a sprite of a sheet needs an id");
            sprites.push_back(Measure(cell, cell.attribute("id").value(), CutOut(cell)));
        }
        return sprites;
    }

private:
    [[noreturn]] void Fail(std::ptrdiff_t offset, std::string_view problem) const {
        const auto end = mText.begin() + std::clamp<std::ptrdiff_t>(offset, 0, std::ssize(mText));
        throw std::runtime_error(fmt::format("line {}: {}", std::count(mText.begin(), end, '\n') + 1, problem));
    }

    // Reads a list of numbers from the sprite or, failing that, from the root.
    template <std::size_t N>
    std::array<float, N> Numbers(pugi::xml_node node, const char* name, std::array<float, N> fallback) const {
        const pugi::xml_attribute attribute = node.attribute(name) ? node.attribute(name) : mRoot.attribute(name);
        if (!attribute) return fallback;
        std::istringstream stream(attribute.value());
        for (float& number : fallback) stream >> number;
        if (!stream) Fail(node.offset_debug(), fmt::format("{} needs {} number(s)", name, N));
        return fallback;
    }

    SvgSprite Measure(pugi::xml_node node, std::string name, std::string document) const {
        SvgSprite sprite{std::move(name), std::move(document)};
        const auto box = Numbers<4>(node, "viewBox", {});
        // The size falls back to the viewBox's width and height; with neither, it is 0 and is
        // refused below. Pivot is read after both, since its default is the sprite's centre, as
        // 16, 24 for a sprite of 32 by 48.
        sprite.Width = node.attribute("width").as_float(box[2]);
        sprite.Height = node.attribute("height").as_float(box[3]);
        sprite.Density = Numbers<1>(node, "data-scale", {1})[0];
        sprite.Pivot = Numbers<2>(node, "data-pivot", {sprite.Width / 2, sprite.Height / 2});
        sprite.Border = Numbers<4>(node, "data-border", {});
        for (float side : {sprite.Width, sprite.Height}) {
            // The limit applies to baked pixels, not SVG units: a side of 512 passes at density 8
            // (4096) and fails at 9 (4608). Negating the whole condition makes it refuse NaN too.
            if (!(side > 0 && sprite.Density > 0 && side * sprite.Density <= MAX_PIXELS)) {
                Fail(node.offset_debug(), fmt::format("width and height must be from 1 to {} pixels", MAX_PIXELS));
            }
        }
        // Borders are in SVG units like the size. Left and right of 8 each just fit a width of 16.
        if (sprite.Border[0] + sprite.Border[2] > sprite.Width || sprite.Border[1] + sprite.Border[3] > sprite.Height) {
            Fail(node.offset_debug(), "data-border is larger than the sprite");
        }
        return sprite;
    }

    // A document of one cell, with the sheet's styles and whatever the cell uses of the rest of the sheet.
    std::string CutOut(pugi::xml_node cell) const {
        pugi::xml_document document;
        pugi::xml_node root = document.append_child("svg");
        // The root's attributes carry the namespace declarations, without which prefixed names in
        // the copy would not resolve. Its size and viewBox describe the whole sheet, so the cell's
        // size replaces them, while the nested cell keeps its own viewBox.
        for (pugi::xml_attribute attribute : mRoot.attributes()) root.append_copy(attribute);
        for (const char* name : {"width", "height", "viewBox"}) root.remove_attribute(name);
        for (const char* name : {"width", "height"}) root.append_copy(cell.attribute(name));

        // Dropping x and y moves a cell from its place in the sheet to the origin; otherwise it
        // would be drawn outside the new document. Other elements keep theirs, where they are part
        // of the shape.
        const auto appendAtOrigin = [](pugi::xml_node parent, pugi::xml_node node) {
            pugi::xml_node copy = parent.append_copy(node);
            if (std::string_view(node.name()) != "svg") return;
            copy.remove_attribute("x");
            copy.remove_attribute("y");
        };
        appendAtOrigin(root, cell);
        // Inside defs the copies are not drawn by themselves, only where something refers to them.
        pugi::xml_node shared = root.append_child("defs");
        for (pugi::xml_node node : Dependencies(cell)) appendAtOrigin(shared, node);

        std::ostringstream text;
        document.save(text, "", pugi::format_raw);
        return text.str();
    }

    // The shared definitions, and the other children of the root that these or the cell refer to.
    std::vector<pugi::xml_node> Dependencies(pugi::xml_node cell) const {
        std::vector<pugi::xml_node> needed{cell};
        for (pugi::xml_node node : mRoot.children()) {
            if (std::string_view(node.name()) != "svg") needed.push_back(node);
        }
        // The list grows while it is walked, so that references of references are followed too.
        // That calls for an index, as push_back may invalidate iterators. Each owner enters once,
        // so circular references come to an end.
        for (std::size_t i = 0; i < needed.size(); ++i) {
            Walk(needed[i], [&](pugi::xml_node node) {
                for (const auto& id : References(node)) {
                    if (cell.find_node([&](pugi::xml_node own) { return id == own.attribute("id").value(); })) continue;
                    // Climbs to the ancestor directly below the root and takes it whole. If a cell
                    // uses a leaf inside a group of the cell "tree", all of "tree" is copied.
                    pugi::xml_node owner = mById.at(id);
                    while (owner != mRoot && owner.parent() != mRoot) owner = owner.parent();
                    if (owner != mRoot && std::ranges::find(needed, owner) == needed.end()) needed.push_back(owner);
                }
            });
        }
        // The cell was there as the starting point and to keep a reference to it from adding it
        // again; CutOut appends it separately.
        needed.erase(needed.begin());
        return needed;
    }

    const std::string& mText;
    pugi::xml_document mDocument;
    // The nodes here and in the map are handles into mDocument and are valid only as long as it
    // lives.
    pugi::xml_node mRoot;
    std::map<std::string, pugi::xml_node> mById;
};

struct Pixel {
    std::uint8_t R, G, B, A;
};

// Cairo packs a pixel into a native 32-bit word, alpha on top, with colours already multiplied by
// alpha. Dividing restores them, rounded to nearest: red 64 at alpha 128 gives (64 * 255 + 64) /
// 128 = 128. Rows are found by stride, which may exceed the width, but the result has no padding.
std::vector<Pixel> Unpremultiply(cairo_surface_t* surface, int width, int height) {
    std::vector<Pixel> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface) +
                                                                 y * cairo_image_surface_get_stride(surface));
        for (int x = 0; x < width; ++x) {
            const std::uint32_t alpha = row[x] >> 24;
            const auto channel = [&](int shift) -> std::uint8_t {
                return alpha ? std::min(255u, (((row[x] >> shift) & 0xFF) * 255 + alpha / 2) / alpha) : 0;
            };
            pixels.push_back({channel(16), channel(8), channel(0), static_cast<std::uint8_t>(alpha)});
        }
    }
    return pixels;
}

// Gives clear pixels the colour of the shape beside them, or filtering would draw a dark fringe round it.
void BleedColour(std::vector<Pixel>& pixels, int width, int height) {
    constexpr int REACH = 2;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Pixel& pixel = pixels[y * width + x];
            if (pixel.A != 0) continue;
            int red = 0, green = 0, blue = 0, weight = 0;
            for (int v = std::max(0, y - REACH); v <= std::min(height - 1, y + REACH); ++v) {
                for (int u = std::max(0, x - REACH); u <= std::min(width - 1, x + REACH); ++u) {
                    // Weighting by alpha lets solid pixels count most: red 200 at alpha 255 and
                    // red 100 at alpha 85 average to 175. Pixels filled earlier still have alpha 0
                    // and so weigh nothing, which is why working in place is possible.
                    const Pixel& near = pixels[v * width + u];
                    red += near.R * near.A;
                    green += near.G * near.A;
                    blue += near.B * near.A;
                    weight += near.A;
                }
            }
            if (weight == 0) continue;
            pixel.R = red / weight;
            pixel.G = green / weight;
            pixel.B = blue / weight;
        }
    }
}

// Takes ownership of the error, so the message is copied before the error is freed.
void ThrowIfSet(GError* error) {
    if (!error) return;
    const std::string message = error->message;
    g_error_free(error);
    throw std::runtime_error(message);
}

}  // namespace

std::vector<SvgSprite> SvgSprite::Parse(const std::filesystem::path& file, const std::string& text) {
    return SvgFile(text).Sprites(file.stem());
}

Surface SvgSprite::Draw(float scale) const {
    GError* error = nullptr;
    const std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(Document.data()), Document.size(), &error),
        g_object_unref);
    ThrowIfSet(error);

    // A side is at least one pixel. Scaling by the rounded size over the exact one makes the
    // drawing fill the surface: a width of 10.4 at scale 1 becomes 10 pixels, drawn at about 0.96.
    const int width = std::max(1L, std::lround(Width * scale));
    const int height = std::max(1L, std::lround(Height * scale));
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy);
    cairo_t* context = cairo_create(surface.get());
    cairo_scale(context, width / Width, height / Height);
    const RsvgRectangle viewport{0, 0, Width, Height};
    rsvg_handle_render_document(handle.get(), context, &viewport, &error);
    // The context is released before the error check, as a throw would otherwise leak it. The
    // flush then completes the drawing before ToPng reads the pixels directly.
    cairo_destroy(context);
    ThrowIfSet(error);
    cairo_surface_flush(surface.get());
    return surface;
}

std::string SvgSprite::ToPng() const {
    const Surface surface = Draw(Density);
    const int width = cairo_image_surface_get_width(surface.get());
    const int height = cairo_image_surface_get_height(surface.get());
    auto pixels = Unpremultiply(surface.get(), width, height);
    BleedColour(pixels, width, height);

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGBA;
    image.flags = PNG_IMAGE_FLAG_FAST;
    // Size starts as an upper bound for the encoded image; the write replaces it with the real
    // length, to which the string is cut. The row stride of 0 stands for rows without padding, as
    // Unpremultiply returns them.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    std::string png(size, '\0');
    if (!png_image_write_to_memory(&image, png.data(), &size, 0, pixels.data(), 0, nullptr)) {
        throw std::runtime_error(image.message);
    }
    return png.substr(0, size);
}

std::vector<Asset> ReadSprites(const std::filesystem::path& file, const std::string& text) {
    std::vector<Asset> assets;
    for (const SvgSprite& sprite : SvgSprite::Parse(file, text)) {
        const auto [left, top, right, bottom] = sprite.Border;
        // The pivot becomes a fraction of the size, measured from the bottom: 16, 48 in a sprite
        // of 32 by 48 gives 0.5, 0. The callback holds its own copy of the sprite, since the
        // parsed list is gone after the loop.
        assets.push_back({sprite.Name,
                          {sprite.Width, sprite.Height, sprite.Pivot[0] / sprite.Width,
                           1 - sprite.Pivot[1] / sprite.Height, left, top, right, bottom},
                          [sprite] { return sprite.ToPng(); }});
    }
    return assets;
}

}  // namespace threefold::packer
