/*
 * Converts text between UTF-8 and code points, and answers questions about length and blankness on
 * top of that. Decoding never fails: damaged input yields replacement characters and the sound
 * text around it survives.
 */
#include "engine/text/Utf8.h"

#include "engine/core/Strings.h"

#include <boost/locale/utf.hpp>
#include <iterator>

namespace threefold {

namespace utf = boost::locale::utf;

std::u32string Utf8::Decode(std::string_view text) {
    std::u32string result;
    result.reserve(text.size());
    for (auto at = text.begin(); at != text.end();) {
        const auto start = at;
        const utf::code_point code = utf::utf_traits<char>::decode(at, text.end());
        if (code != utf::illegal && code != utf::incomplete) {
            result.push_back(code);
            continue;
        }
        // The decoder may have eaten the first byte of a sound character.
        for (at = start + 1; at != text.end() && utf::utf_traits<char>::is_trail(*at);) ++at;
        result.push_back(REPLACEMENT);
    }
    return result;
}

std::string Utf8::Encode(std::u32string_view text) {
    std::string result;
    for (char32_t code : text) utf::utf_traits<char>::encode(code, std::back_inserter(result));
    return result;
}

int Utf8::Utf16Length(std::string_view text) {
    int length = 0;
    // Characters above U+FFFF count as 2, others as 1, and so does a malformed sequence.
    for (char32_t code : Decode(text)) length += utf::utf_traits<char16_t>::width(code);
    return length;
}

bool Utf8::IsBlank(std::string_view text) {
    return Trim(Replace(text, "\u3000", " ")).empty();
}

}  // namespace threefold
