/*
 * Looks up the part before the first bar as a language key and formats its text with the rest.
 */
#include "ui/home/ServerText.h"

#include "engine/core/Format.h"
#include "framework/services/LanguageManager.h"

namespace threefold {

std::string TranslateServerText(const std::string& text) {
    const std::size_t bar = text.find('|');
    // Without a bar, npos as the length takes the whole text.
    const std::string key = text.substr(0, bar);
    const LanguageManager& language = LanguageManager::Instance();
    if (!language.HasKey(key)) return text;
    return bar == std::string::npos ? language.GetText(key) : Format(language.GetText(key), text.substr(bar + 1));
}

}  // namespace threefold
