/*
 * Builds one table of texts by key at start, from the sheets first and the settings after, and
 * answers look-ups from it. A look-up takes the language that was set, or one from the settings
 * until then, and falls back to the default language and then to the key. Setting a language
 * stores it and then raises LangChanged, so a listener that reads its text again already gets the
 * new one.
 */
#include "framework/services/LanguageManager.h"

#include "engine/app/Application.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/scene/ComponentClass.h"
#include "framework/kernel/Csv.h"

namespace threefold {

REGISTER_COMPONENT(LanguageManager)

SystemLanguage DeviceLanguage() {
    const std::string& locale = Application::Current().SystemLocale();
    // These locales also begin with "zh", so they come before the plain prefix: zh_HK gives
    // ChineseTraditional, while zh_CN falls through to ChineseSimplified.
    for (const char* region : {"zh_TW", "zh_HK", "zh_MO"})
        if (locale.starts_with(region)) return SystemLanguage::ChineseTraditional;
    if (locale.starts_with("zh")) return SystemLanguage::ChineseSimplified;
    return locale.starts_with("en") ? SystemLanguage::English : SystemLanguage::Unknown;
}

const std::string& LanguageItem::GetString(SystemLanguage langType) const {
    for (const SystemLanguage wanted : {langType, BQGame::GetSettings<LanguageSettings>().DefaultLang})
        for (const LangString& text : LangStrs)
            if (text.LangType == wanted) return text.LString;
    return Key;
}

void LanguageManager::Init() {
    for (const std::string& sheet : Resources::List("lang", ".csv")) ReadSheet(sheet);
    // Assigning replaces the whole item, so a key that a sheet has too loses its sheet texts in
    // every language.
    for (const LanguageItem& item : Settings().Items) mLangItemDic[item.Key] = item;
    InitDone();
}

// The header names a language for every column after the key. An empty cell is no text.
void LanguageManager::ReadSheet(const std::string& resource) {
    const auto rows = Csv::Parse(Resources::Read(resource).value_or(""));
    if (!rows || rows->empty()) return Log::Error("{0}: not a sheet of texts", resource);

    std::vector<SystemLanguage> columns;
    for (const std::string& heading : std::span(rows->front()).subspan(1)) {
        const auto language = EnumFromName<SystemLanguage>(heading);
        // Cells are matched to languages by position, so one unknown heading drops the whole
        // sheet.
        if (!language) return Log::Error("{0}: there is no language {1}", resource, heading);
        columns.push_back(*language);
    }
    for (const Csv::Row& row : std::span(*rows).subspan(1)) {
        // The row is still kept, without its surplus: under two languages a fourth cell is logged
        // and ignored.
        if (row.size() > columns.size() + 1) Log::Error("{0}: {1} has a comma outside quotes", resource, row[0]);
        LanguageItem item{row[0], {}};
        for (std::size_t i = 1; i < row.size() && i <= columns.size(); ++i)
            if (!row[i].empty()) item.LangStrs.push_back({columns[i - 1], row[i]});
        mLangItemDic[row[0]] = std::move(item);
    }
}

std::string LanguageManager::GetTextOfLang(std::string_view key, SystemLanguage langType) const {
    const auto found = mLangItemDic.find(key);
    if (found != mLangItemDic.end()) return Replace(found->second.GetString(langType), "&", "\n");
    if (!key.empty() && mReportedKeys.emplace(key).second) Log::Warning("There is no text for the key {0}", key);
    return std::string(key);
}

SystemLanguage LanguageManager::LangType() const {
    if (mHasFirstSet) return mCurLangType;
    return Settings().IsDebug ? Settings().DebugLang : Mapped(Settings().DefaultLang);
}

void LanguageManager::SetLangType(SystemLanguage langType) {
    mHasFirstSet = true;
    mCurLangType = Mapped(langType);
    LangChanged();
}

SystemLanguage LanguageManager::Mapped(SystemLanguage langType) const {
    // With TraditionalToSimple on, Chinese and ChineseTraditional both become ChineseSimplified;
    // with it off only Chinese does.
    const bool isSimplified = langType == SystemLanguage::Chinese ||
                              (langType == SystemLanguage::ChineseTraditional && Settings().TraditionalToSimple);
    return isSimplified ? SystemLanguage::ChineseSimplified : langType;
}

std::string LanguageManager::LangFont() const {
    if (!mHasFirstSet && Settings().IsDebug) return {};
    for (const FontItem& font : Settings().Fonts)
        if (font.LangType == LangType()) return font.LangFont;
    return {};
}

}  // namespace threefold
