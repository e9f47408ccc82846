#pragma once

#include "framework/dialogs/DismissablePopup.h"
#include "net/features/SignInManager.h"

namespace threefold {

class SignInList;
struct DataSign;

struct UIDataSignIn {
    SignInInfoData SignInfo{};
    std::vector<const DataSign*> SignInDatas{};
};

class UIViewSignIn : public DismissableView {
public:
    Ref<SignInList> SignInList_ItemsCtrl;
    Ref<Button> Btn_Get, Btn_DoubleGet, Btn_AgainGet;
    Ref<Node> Gob_Done;

    void RegistView() override;
};

// The daily sign-in: today's reward, doubled by a video, and tomorrow's in advance for another.
class UIPanelSignIn : public DismissablePopup<UIDataSignIn, UIViewSignIn> {
public:
    void OnInit() override;
    void OnOpen() override;

private:
    void RefreshButtons(const SignInInfoData* info);
};

}  // namespace threefold
