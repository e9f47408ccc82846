#pragma once

#include <string>
#include <vector>

#include "framework/services/UIPanelBase.h"
#include "ui/home/main/MainPageView.h"

namespace threefold {

class Button;
class ChatBar;
class ResBar;
class TabButton;
class Text;

class UIViewMain : public UIViewBase {
public:
    Ref<MainPageView> MainPageView_Main;
    Ref<ChatBar> ChatBar_Bar;
    Ref<Button> Btn_Settings;
    Ref<Text> Txt_PlayerName;
    Ref<ResBar> ResBar_Diamond;
    Ref<Node> Ctn_Tabs, Gob_RDHero, Gob_RDTreasure;

    void RegistView() override;
};

// The home screen: the player's profile, the tabs, and the pages that they choose from.
class UIPanelMain : public UIPanelBase<UIDataBase, UIViewMain> {
public:
    // Until this tutorial is finished, nothing on the home screen acts by itself.
    static constexpr int LAST_GUIDE = 2;

    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;

    template <class Page>
    Ref<Page> GetSubPanel() const {
        return mUIView->MainPageView_Main->GetSubPanel<Page>();
    }
    Ref<ResBar> DiamondBar() const;
    // The name and the diamonds.
    Ref<Node> SettingPart() const;
    void ForceClickTab(int index) { OnClickTab(index); }
    // Completes the profile with the name and the picture of the sign-in account.
    void CheckUserInfoBtn();
    void CloseUserInfoBtn() {}

private:
    void OnClickTab(int index);
    void SetTab(int index);
    void RefreshLocks();
    void RefreshRD();
    void SetNicknameAndHeadURL(const std::string& nickname, const std::string& url);
    void OnClickSettings();

    std::vector<Ref<TabButton>> mTabs;
};

}  // namespace threefold
