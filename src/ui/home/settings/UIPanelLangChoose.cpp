/*
 * Offers a button for each supported language and switches the game to the one pressed. The
 * buttons already exist in the view and are paired with the languages by position. A new choice
 * goes to the settings and the LanguageManager before the main procedure is started again.
 */
#include "ui/home/settings/UIPanelLangChoose.h"

#include "data/SettingData.h"
#include "engine/canvas/Text.h"
#include "engine/scene/ComponentClass.h"
#include "framework/flow/ProcedureMain.h"
#include "framework/helpers/CommonUtils.h"
#include "framework/kernel/ProcedureManager.h"
#include "framework/services/LanguageManager.h"

namespace threefold {

REGISTER_COMPONENT(LangBtn)
REGISTER_COMPONENT(UIPanelLangChoose)

void LangBtn::Awake() {
    UIUtils::BindBtn(mBtn, {this, &LangBtn::OnClick});
}

void LangBtn::SetLangType(SystemLanguage language) {
    mLangType = language;
    // Looked up in the button's own language, not the current one, so players can find theirs
    // whatever is set.
    mTxtName->SetText(LanguageManager::Instance().GetTextOfLang("LanguageName", language));
}

void UIViewLangChoose::RegistView() {
    DismissableView::RegistView();
    Bind(Ctn_LangBtns, "Ctn@LangBtns");
}

void UIPanelLangChoose::OnInit() {
    DismissablePopup::OnInit();
    const auto& languages = LanguageManager::Instance().Settings().SupportedLangs;
    const auto buttons = CommonUtils::GetChildListFirstLayer<LangBtn>(mUIView->Ctn_LangBtns);
    for (size_t i = 0; i < buttons.size(); ++i) {
        // Buttons beyond the list are hidden: with 3 languages and 5 buttons, those at 3 and 4 go.
        buttons[i]->GetNode()->SetActive(i < languages.size());
        if (i >= languages.size()) continue;
        buttons[i]->SetLangType(languages[i]);
        buttons[i]->DelChoose = {this, &UIPanelLangChoose::OnChooseLang};
    }
}

void UIPanelLangChoose::OnChooseLang(SystemLanguage language) {
    SettingData& settings = SettingData::Instance();
    if (language == settings.CurLangType()) return UIUtils::ShowLangTips("Settings_SameLang");
    settings.SetHasSetLang(true);
    settings.SetCurLangType(language);
    // Has to come before the change of procedure, so that the screens built there read their texts
    // in the new language.
    LanguageManager::Instance().SetLangType(language);
    ProcedureManager::Instance().ChangeProcedure<ProcedureMain>(true);
}

}  // namespace threefold
