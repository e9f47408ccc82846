#pragma once

#include <string>

#include "framework/services/UIPanelPop.h"
#include "net/features/ServerSelectData.h"

namespace threefold {

class Button;
class RowSelectSelfServerCell;
class Text;

class UIViewBindSelect : public UIViewBase {
public:
    Ref<Button> Btn_Close;
    Ref<RowSelectSelfServerCell> RowSelectSelfServerCell_Cur, RowSelectSelfServerCell_Other;
    Ref<Text> Txt_CurName;

    void RegistView() override;
};

// Lets the player keep one of two accounts that both have a role on this server.
class UIPanelBindSelect : public UIPanelPop<UIDataBase, UIViewBindSelect> {
public:
    // Gets the chosen account, or an empty text when the popup is closed without a choice.
    Delegate<void(const std::string&)> DelSelect;

    void OnInit() override;
    void SetCurrent(const std::string& account, const SelectServerInfo& server);
    void SetOther(const std::string& account, const SelectServerInfo& server);

private:
    void Fill(RowSelectSelfServerCell& row, const std::string& account, const SelectServerInfo& server, bool isCurrent);
    void OnSelect(const std::string& account);
    void OnClickClose() { OnSelect({}); }
};

}  // namespace threefold
