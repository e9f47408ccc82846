#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "framework/kernel/BQGame.h"
#include "framework/services/SystemLanguage.h"

namespace threefold {

struct LangString {
    SystemLanguage LangType = SystemLanguage::English;
    std::string LString;
};
BOOST_DESCRIBE_STRUCT(LangString, (), (LangType, LString))

struct FontItem {
    SystemLanguage LangType = SystemLanguage::English;
    std::string LangFont;
};
BOOST_DESCRIBE_STRUCT(FontItem, (), (LangType, LangFont))

// One key with its texts.
struct LanguageItem {
    std::string Key;
    std::vector<LangString> LangStrs;

    // Falls back to the default language, and then to the key.
    const std::string& GetString(SystemLanguage langType) const;
};
BOOST_DESCRIBE_STRUCT(LanguageItem, (), (Key, LangStrs))

// The languages on offer. The key table is the sheets of content/lang; `Items` can add to it or replace keys.
struct LanguageSettings {
    bool IsDebug = false;
    SystemLanguage DebugLang = SystemLanguage::Chinese;
    bool TraditionalToSimple = true;
    SystemLanguage DefaultLang = SystemLanguage::English;
    std::vector<SystemLanguage> SupportedLangs;
    std::vector<FontItem> Fonts;
    std::vector<LanguageItem> Items;
};
BOOST_DESCRIBE_STRUCT(LanguageSettings, (),
                      (IsDebug, DebugLang, TraditionalToSimple, DefaultLang, SupportedLangs, Fonts, Items))

// Turns language keys into the texts of the current language.
class LanguageManager : public Module<LanguageManager> {
public:
    // Raised whenever the language is set.
    Action LangChanged;

    void Init() override;

    // '&' becomes a line break. An unknown key gives itself, and a warning in the log the first time.
    std::string GetText(std::string_view key) const { return GetTextOfLang(key, LangType()); }
    std::string GetTextOfLang(std::string_view key, SystemLanguage langType) const;
    bool HasKey(std::string_view key) const { return mLangItemDic.contains(key); }

    SystemLanguage LangType() const;
    void SetLangType(SystemLanguage langType);
    // The font's name; empty where texts keep their own.
    std::string LangFont() const;
    const LanguageSettings& Settings() const { return BQGame::GetSettings<LanguageSettings>(); }

private:
    void ReadSheet(const std::string& resource);
    SystemLanguage Mapped(SystemLanguage langType) const;

    SystemLanguage mCurLangType = SystemLanguage::Unknown;
    bool mHasFirstSet = false;
    std::map<std::string, LanguageItem, std::less<>> mLangItemDic;
    mutable std::set<std::string, std::less<>> mReportedKeys;
};

}  // namespace threefold
