#pragma once

#include "framework/services/UIPanelPop.h"

namespace threefold {

class Button;
class UIChest;

class UIViewObtain : public UIViewBase {
public:
    Ref<Node> Rct_Bg, Ctn_Treasure;
    Ref<Button> Btn_OK;

    void RegistView() override;
};

// What the popups of both summons share: a chest reveals the results one by one, and then their list pops in.
class ObtainPopup : public UIPopLogic {
public:
    void OnInit() override;
    void OnOpen() override;
    void ForceOpenChest();

protected:
    virtual Ref<UIChest> Chest() const = 0;
    virtual int ResultCount() const = 0;
    virtual void FillResult(int index) = 0;
    virtual void ReloadPage() = 0;

private:
    Ref<Node> GetRewardItem(int index);
    void ShowResult();

    Ref<UIViewObtain> mObtainView;
};

}  // namespace threefold
