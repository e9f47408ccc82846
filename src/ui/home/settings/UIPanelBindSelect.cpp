#include "ui/home/settings/UIPanelBindSelect.h"

#include "data/PlayerData.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/UIUtils.h"
#include "ui/home/settings/ServerCells.h"

namespace threefold {

REGISTER_COMPONENT(UIPanelBindSelect)

void UIViewBindSelect::RegistView() {
    Bind(Btn_Close, "Btn@Close");
    Bind(RowSelectSelfServerCell_Cur, "RowSelectSelfServerCell@Cur");
    Bind(RowSelectSelfServerCell_Other, "RowSelectSelfServerCell@Other");
    Bind(Txt_CurName, "Txt@CurName");
}

void UIPanelBindSelect::OnInit() {
    UIPanelPop::OnInit();
    UIUtils::BindBtn(mUIView->Btn_Close, {this, &UIPanelBindSelect::OnClickClose});
}

void UIPanelBindSelect::SetCurrent(const std::string& account, const SelectServerInfo& server) {
    Fill(*mUIView->RowSelectSelfServerCell_Cur, account, server, true);
    // The save that this device plays is the profile's; the server's list names no player of the other.
    mUIView->Txt_CurName->SetText(PlayerData::Instance().ShowName());
}

void UIPanelBindSelect::SetOther(const std::string& account, const SelectServerInfo& server) {
    Fill(*mUIView->RowSelectSelfServerCell_Other, account, server, false);
}

void UIPanelBindSelect::Fill(RowSelectSelfServerCell& row, const std::string& account, const SelectServerInfo& server,
                             bool isCurrent) {
    row.DelChooseForBinding = {this, &UIPanelBindSelect::OnSelect};
    row.SetForBinding(account);
    row.SetData(&server);
    row.SetCur(isCurrent);
}

void UIPanelBindSelect::OnSelect(const std::string& account) {
    // Taken, so that a second tap while the popup shrinks gives no second answer.
    DelSelect.Take()(account);
    PopOut();
}

}  // namespace threefold
