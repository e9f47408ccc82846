#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace threefold {

// Channels run from 0 to 1; alpha is not premultiplied.
struct Color {
    float R = 1, G = 1, B = 1, A = 1;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // Reads RGB, RRGGBB or RRGGBBAA with or without '#', and a few plain names such as "white" and "red".
    static std::optional<Color> Parse(std::string_view text);

    // "RRGGBB"
    std::string ToHex() const;
    constexpr Color WithAlpha(float alpha) const { return {R, G, B, alpha}; }
    constexpr Color operator*(const Color& other) const { return {R * other.R, G * other.G, B * other.B, A * other.A}; }
    bool operator==(const Color&) const = default;
};

Color Lerp(const Color& from, const Color& to, float t);

}  // namespace threefold
