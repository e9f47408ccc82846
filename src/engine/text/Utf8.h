#pragma once

#include <string>
#include <string_view>

namespace threefold {

// Converts between the UTF-8 of every stored text and the characters that a player sees.
class Utf8 {
public:
    static constexpr char32_t REPLACEMENT = 0xFFFD;

    // Each malformed sequence becomes one REPLACEMENT.
    static std::u32string Decode(std::string_view text);
    static std::string Encode(std::u32string_view text);
    // Length limits that the server shares are counted in UTF-16 units.
    static int Utf16Length(std::string_view text);
    // Nothing but white space, including the wide space that Chinese keyboards type.
    static bool IsBlank(std::string_view text);
};

}  // namespace threefold
