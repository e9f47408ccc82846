/*
 * Turns text into colours and back, and blends two colours channel by channel. Hex digits are read
 * as one number and cut into channels by shifts, the length of the text deciding the layout.
 */
#include "engine/core/Color.h"

#include <charconv>

#include <fmt/format.h>

#include "engine/core/Math.h"

namespace threefold {

std::optional<Color> Color::Parse(std::string_view text) {
    constexpr std::pair<std::string_view, Color> NAMED[] = {
        {"white", White()},      {"black", Black()},     {"clear", Clear()},      {"red", {1, 0, 0, 1}},
        {"green", {0, 1, 0, 1}}, {"blue", {0, 0, 1, 1}}, {"yellow", {1, 1, 0, 1}}};
    for (const auto& [name, color] : NAMED)
        if (text == name) return color;

    if (text.starts_with('#')) text.remove_prefix(1);
    unsigned bits = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), bits, 16);
    // All of the text must be hex digits: an empty one, a stray letter or a value beyond the range
    // of unsigned gives nothing.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    const auto field = [bits](int shift, unsigned mask) { return static_cast<int>(bits >> shift & mask); };
    // Times 17 doubles a digit into a byte: 8 becomes 136, which is 0x88, and F becomes 255.
    if (text.size() == 3) return FromBytes(field(8, 15) * 17, field(4, 15) * 17, field(0, 15) * 17);
    if (text.size() == 4) return FromBytes(field(12, 15) * 17, field(8, 15) * 17, field(4, 15) * 17, field(0, 15) * 17);
    if (text.size() == 6) return FromBytes(field(16, 255), field(8, 255), field(0, 255));
    if (text.size() == 8) return FromBytes(field(24, 255), field(16, 255), field(8, 255), field(0, 255));
    return std::nullopt;
}

std::string Color::ToHex() const {
    const auto byte = [](float channel) { return RoundToInt(Clamp01(channel) * 255); };
    // Clamping keeps each channel to two digits. Alpha is dropped, so parsing the result gives an
    // opaque colour.
    return fmt::format("{:02X}{:02X}{:02X}", byte(R), byte(G), byte(B));
}

Color Lerp(const Color& from, const Color& to, float t) {
    return {Lerp(from.R, to.R, t), Lerp(from.G, to.G, t), Lerp(from.B, to.B, t), Lerp(from.A, to.A, t)};
}

}  // namespace threefold
