/*
 * Looks up a key's text where one is given, then sets font and text on the widget through one
 * shared step, SetTextList.
 */
#include "framework/services/LanguageExtension.h"

#include "engine/canvas/Text.h"
#include "framework/services/LanguageManager.h"

namespace threefold {

void LanguageExtension::SetLangTextList(const Ref<Text>& text, std::string_view key, std::span<const FormatArg> args) {
    SetTextList(text, LanguageManager::Instance().GetText(key), args);
}

void LanguageExtension::SetTextList(const Ref<Text>& text, std::string_view content, std::span<const FormatArg> args) {
    const auto* language = BQGame::FindModule<LanguageManager>();
    // A missing module or an empty font name leaves the widget's font as it is.
    if (const std::string font = language ? language->LangFont() : ""; !font.empty()) text->SetFont(font);
    text->SetText(args.empty() ? std::string(content) : FormatList(content, args));
}

}  // namespace threefold
