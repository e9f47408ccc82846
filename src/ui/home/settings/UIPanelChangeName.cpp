/*
 * Edits the nickname in three steps: checks made here, the SDK's word check, then the submission.
 * The word check answers through a callback, and a pending request under NAME_CHECK is held from
 * the press until the answer or the closing of the panel.
 */
#include "ui/home/settings/UIPanelChangeName.h"

#include "data/PlayerData.h"
#include "engine/canvas/InputField.h"
#include "engine/scene/ComponentClass.h"
#include "engine/text/Utf8.h"
#include "net/protocol/PendingRequests.h"
#include "sdk/game/SDKManager.h"
#include "ui/home/main/Nickname.h"

namespace threefold {

REGISTER_COMPONENT(UIPanelChangeName)

namespace {

constexpr float WORD_CHECK_PATIENCE = 0.8f;
const std::string NAME_CHECK = "name check";

}  // namespace

void UIViewChangeName::RegistView() {
    DismissableView::RegistView();
    Bind(Ipt_Name, "Ipt@Name");
    Bind(Btn_Sure, "Btn@Sure");
}

void UIPanelChangeName::OnInit() {
    DismissablePopup::OnInit();
    UIUtils::BindBtn(mUIView->Btn_Sure, {this, &UIPanelChangeName::OnClickSure});
}

void UIPanelChangeName::OnOpen() {
    DismissablePopup::OnOpen();
    mUIView->Ipt_Name->SetText(PlayerData::Instance().ShowName());
}

void UIPanelChangeName::OnClose() {
    // The check's answer finds no panel to call back.
    PendingRequests::Instance().Release(NAME_CHECK);
    DismissablePopup::OnClose();
}

void UIPanelChangeName::OnClickSure() {
    const std::string name = mUIView->Ipt_Name->GetText();
    if (Utf8::IsBlank(name)) return UIUtils::ShowLangTips("Settings_NameNull");
    // Exactly 16 units pass and 17 are refused. A character outside the basic plane, such as most
    // emoji, counts as two.
    if (Utf8::Utf16Length(name) > MAX_NAME_LENGTH) return UIUtils::ShowLangTips("Settings_NameExceed");
    if (name == PlayerData::Instance().ShowName()) return PopOut();

    // Held before the check starts, so that even an immediate answer finds the hold to release.
    PendingRequests::Instance().Hold(NAME_CHECK, WORD_CHECK_PATIENCE);
    // The name is captured by value, so the text submitted is the text checked, whatever the field
    // holds by then.
    SDKManager::Instance().CheckSensitive(
        name, {this, [this, name](bool isClean, const std::string&) { OnChecked(name, isClean); }});
}

void UIPanelChangeName::OnChecked(const std::string& name, bool isClean) {
    // Released first, so that a refused name ends the wait too. The panel then stays open for
    // another try.
    PendingRequests::Instance().Release(NAME_CHECK);
    if (!isClean) return UIUtils::ShowLangTips("Settings_NameIllegal");
    SubmitNickname(name, {this, &UIPopLogic::PopOut});
}

}  // namespace threefold
