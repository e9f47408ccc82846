#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace threefold {

class Font;

// Breaks a text into lines. All lengths are in ems, so one layout serves every font size and window size.
class TextLayout {
public:
    static constexpr float LINE_HEIGHT = 1.2f;
    // Below the top of a line; it puts capitals and Chinese characters in the line's middle.
    static constexpr float BASELINE = 0.95f;

    struct Character {
        char32_t Code = 0;
        std::optional<Color> Tint{};
        float X = 0;
        float Advance = 0;
    };
    struct Line {
        std::vector<Character> Characters;
        float Width = 0;
    };

    // With `tags`, <color=#RRGGBB>...</color> colours what it encloses; any other markup shows as it is written.
    static std::vector<Character> Parse(std::string_view text, bool tags);

    TextLayout() = default;
    // A `maxWidth` of 0 breaks at line feeds only.
    TextLayout(const std::vector<Character>& text, Font& font, float maxWidth);

    // Drops what lies outside and ends each cut line with an ellipsis. False when nothing had to go.
    bool Truncate(Font& font, int maxLines, float maxWidth);

    const std::vector<Line>& Lines() const { return mLines; }
    float Width() const;
    // Whether a word was wider than a line and had to be broken.
    bool SplitsWord() const { return mSplitsWord; }

private:
    std::vector<Line> mLines;
    bool mSplitsWord = false;
};

}  // namespace threefold
