#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/text/GlyphBitmap.h"

namespace threefold {

class FontFace;

// A list of faces, of which the first that has a character draws it. Its measures are in ems and come from the
// unhinted design, so they need no window and are the same at every window size.
class Font {
public:
    // The font of every text that names none.
    static Font& Default();
    // A font of settings/Fonts.json. An unknown name is logged and gives the default font.
    static Font& Get(std::string_view name);

    explicit Font(std::vector<std::unique_ptr<FontFace>> faces);
    ~Font();

    bool Has(char32_t code);
    float Advance(char32_t code) { return Resolve(code).Advance; }
    float Kerning(char32_t left, char32_t right);
    GlyphBitmap Rasterise(char32_t code, int pixelSize);

private:
    struct Character {
        FontFace* Face = nullptr;
        char32_t Code = 0;
        float Advance = 0;
    };

    // A character that no face has stands for the replacement character.
    const Character& Resolve(char32_t code);

    std::vector<std::unique_ptr<FontFace>> mFaces;
    std::unordered_map<char32_t, Character> mCharacters;
    std::unordered_map<std::uint64_t, float> mKerning;
};

}  // namespace threefold
