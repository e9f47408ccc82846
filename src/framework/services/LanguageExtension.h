#pragma once

#include <span>
#include <string_view>

#include "engine/core/Format.h"
#include "engine/core/Ref.h"

namespace threefold {

class Text;

// Writes into a text widget, in the current language's font. Without arguments a text is not formatted.
class LanguageExtension {
public:
    template <class... Args>
    static void SetLangText(const Ref<Text>& text, std::string_view key, const Args&... args) {
        const std::initializer_list<FormatArg> list{FormatArg(args)...};
        SetLangTextList(text, key, list);
    }
    // For a text that is not a key. It also works before the language module has started.
    template <class... Args>
    static void SetText(const Ref<Text>& text, std::string_view content, const Args&... args) {
        const std::initializer_list<FormatArg> list{FormatArg(args)...};
        SetTextList(text, content, list);
    }

    static void SetLangTextList(const Ref<Text>& text, std::string_view key, std::span<const FormatArg> args);
    static void SetTextList(const Ref<Text>& text, std::string_view content, std::span<const FormatArg> args);
};

}  // namespace threefold
