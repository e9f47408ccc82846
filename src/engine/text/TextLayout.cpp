/*
 * Turns marked-up UTF-8 into coloured characters and sets them into lines. Parse gives characters
 * without positions, the constructor measures and wraps them, and Truncate may then shorten the
 * result. Append and KeepFirst are the two ways a line changes, and both keep its Width free of
 * trailing spaces. The wrapping rules serve Chinese, which breaks between almost any two
 * characters, and spaced scripts alike.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <utility>

#include "engine/text/Font.h"
#include "engine/text/Utf8.h"

namespace threefold {
namespace {

// Keeps a text that was given exactly its preferred width from wrapping through rounding.
constexpr float SLACK = 0.01f;
constexpr char32_t ELLIPSIS = U'…';
constexpr std::u32string_view NEVER_FIRST = U"，。、；：？！）】》」』”’…％～·,.;:?!)]%";
constexpr std::u32string_view NEVER_LAST = U"（【《「『“‘([+";

bool IsSpace(char32_t code) {
    return code == U' ' || code == U'\u3000';
}

// The ranges also take in kana and full-width punctuation, so CanBreakBetween has to rule out
// spaces and punctuation before it asks here.
bool IsIdeographic(char32_t code) {
    return (code >= 0x2E80 && code <= 0x9FFF) || (code >= 0xF900 && code <= 0xFAFF) ||
           (code >= 0xFF00 && code <= 0xFFEF) || (code >= 0x20000 && code <= 0x3FFFF);
}

// The order of the tests matters. Spaces stay at the end of the line they follow, and the
// punctuation rules come before the ideographs' freedom to break.
bool CanBreakBetween(char32_t before, char32_t after) {
    if (IsSpace(after)) return false;
    if (IsSpace(before)) return true;
    if (NEVER_FIRST.find(after) != NEVER_FIRST.npos || NEVER_LAST.find(before) != NEVER_LAST.npos) return false;
    // Lets "well-known" break after the hyphen but keeps "-5" whole, as digits come before A.
    const bool afterHyphen = before == U'-' && after >= U'A';
    return afterHyphen || IsIdeographic(before) || IsIdeographic(after);
}

// Whether a line that began here would hold the last ideograph of a paragraph, and nothing else but punctuation.
bool WouldStandAlone(const std::vector<TextLayout::Character>& text, size_t index) {
    // Reads the character before, so `index` must be at least 1.
    if (!IsIdeographic(text[index].Code) || IsSpace(text[index - 1].Code)) return false;
    const auto next = std::find_if(text.begin() + index + 1, text.end(),
                                   [](const auto& after) { return NEVER_FIRST.find(after.Code) == NEVER_FIRST.npos; });
    return next == text.end() || next->Code == U'\n';
}

// Places the character after the last one, kerning included. X starts afresh since a wrapped
// character is measured again in its new line.
void Append(TextLayout::Line& line, TextLayout::Character character, Font& font) {
    character.Advance = font.Advance(character.Code);
    character.X = 0;
    if (!line.Characters.empty()) {
        const TextLayout::Character& last = line.Characters.back();
        character.X = last.X + last.Advance + font.Kerning(last.Code, character.Code);
    }
    if (!IsSpace(character.Code)) line.Width = character.X + character.Advance;
    line.Characters.push_back(character);
}

void KeepFirst(TextLayout::Line& line, size_t count) {
    line.Characters.resize(count);
    const auto last = std::find_if(line.Characters.rbegin(), line.Characters.rend(),
                                   [](const auto& character) { return !IsSpace(character.Code); });
    line.Width = last == line.Characters.rend() ? 0 : last->X + last->Advance;
}

}  // namespace

std::vector<TextLayout::Character> TextLayout::Parse(std::string_view text, bool tags) {
    constexpr std::u32string_view OPEN = U"<color=", CLOSE = U"</color>";
    const std::u32string codes = Utf8::Decode(text);
    std::vector<Character> result;
    result.reserve(codes.size());
    std::vector<Color> colors;
    for (std::u32string_view rest = codes; !rest.empty();) {
        if (tags && rest.starts_with(OPEN)) {
            const size_t end = rest.find(U'>');
            const auto color = end == rest.npos
                                   ? std::nullopt
                                   : Color::Parse(Utf8::Encode(rest.substr(OPEN.size(), end - OPEN.size())));
            // A tag without its end or with an unreadable colour falls through, and its "<" is
            // kept as an ordinary character. The rest of it follows in the same way.
            if (color) {
                colors.push_back(*color);
                rest.remove_prefix(end + 1);
                continue;
            }
        } else if (!colors.empty() && rest.starts_with(CLOSE)) {
            colors.pop_back();
            rest.remove_prefix(CLOSE.size());
            continue;
        }
        const char32_t code = rest.front() == U'\t' ? U' ' : rest.front();
        rest.remove_prefix(1);
        // Drops the other control characters, so a carriage return before a line feed leaves no
        // trace.
        if (code < U' ' && code != U'\n') continue;
        result.push_back({code, colors.empty() ? std::nullopt : std::optional(colors.back())});
    }
    return result;
}

TextLayout::TextLayout(const std::vector<Character>& text, Font& font, float maxWidth) {
    Line line;
    size_t lastBreak = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i].Code != U'\n') {
            const size_t index = line.Characters.size();
            // The break is noted before the character goes in, so lastBreak is the number of
            // characters the line would keep. As 0 means no break yet, the start of a line does
            // not count.
            if (index > 0 && CanBreakBetween(text[i - 1].Code, text[i].Code) && !WouldStandAlone(text, i))
                lastBreak = index;
            Append(line, text[i], font);
            // Trailing spaces may hang over the edge, and the first character stays however wide
            // it is, or the loop would never get past it.
            if (maxWidth <= 0 || line.Width <= maxWidth + SLACK || index == 0 || IsSpace(text[i].Code)) continue;

            mSplitsWord |= lastBreak == 0;
            const size_t kept = lastBreak > 0 ? lastBreak : index;
            // Goes back to set the moved characters again. With 5 characters at i = 4 and 3 kept,
            // i becomes 2 and the loop goes on at 3.
            i -= line.Characters.size() - kept;
            KeepFirst(line, kept);
        }
        mLines.push_back(std::exchange(line, {}));
        lastBreak = 0;
    }
    // A text that ends in a line feed gets an empty last line, while an empty text gets no line at
    // all.
    if (!text.empty()) mLines.push_back(std::move(line));
}

bool TextLayout::Truncate(Font& font, int maxLines, float maxWidth) {
    const bool dropsLines = std::ssize(mLines) > maxLines;
    if (dropsLines) mLines.resize(maxLines);
    bool hasCut = false;
    for (Line& line : mLines) {
        const bool tooWide = maxWidth > 0 && line.Width > maxWidth + SLACK;
        // If lines were dropped, the last one left gets an ellipsis even when it fits.
        if (!tooWide && !(dropsLines && &line == &mLines.back())) continue;
        // Makes room for the ellipsis and strips spaces before it. If nothing else fits, the
        // ellipsis stands alone, however narrow the width.
        while (!line.Characters.empty() && (IsSpace(line.Characters.back().Code) ||
                                            (maxWidth > 0 && line.Width + font.Advance(ELLIPSIS) > maxWidth))) {
            KeepFirst(line, line.Characters.size() - 1);
        }
        Append(line, {ELLIPSIS, line.Characters.empty() ? std::nullopt : line.Characters.back().Tint}, font);
        hasCut = true;
    }
    return hasCut;
}

float TextLayout::Width() const {
    float width = 0;
    for (const Line& line : mLines) width = std::max(width, line.Width);
    return width;
}

}  // namespace threefold
