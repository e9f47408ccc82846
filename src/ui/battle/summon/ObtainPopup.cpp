#include "ui/battle/summon/ObtainPopup.h"

#include <algorithm>

#include "engine/canvas/Button.h"
#include "engine/render/Canvas.h"
#include "framework/flow/GuideManager.h"
#include "framework/helpers/NodeSize.h"
#include "framework/helpers/UIUtils.h"
#include "ui/battle/summon/UIChest.h"

namespace threefold {
namespace {

constexpr float SINGLE_WIDTH = 400, MULTIPLE_WIDTH = 900;
constexpr float SINGLE_SCALE = 1.6f;

}  // namespace

void UIViewObtain::RegistView() {
    Bind(Rct_Bg, "Content/Rct@Bg");
    Bind(Ctn_Treasure, "Content/Rct@Bg/Ctn@Treasure");
    Bind(Btn_OK, "Content/Rct@Bg/Btn@OK");
}

void ObtainPopup::OnInit() {
    mWithFade = false;
    UIPopLogic::OnInit();
    mObtainView = GetComponent<UIViewObtain>();
    UIUtils::BindBtn(mObtainView->Btn_OK, {this, &ObtainPopup::PopOut});
    Chest()->DelGetRewardItem = {this, &ObtainPopup::GetRewardItem};
    Chest()->DelOver = {this, &ObtainPopup::ShowResult};
}

void ObtainPopup::OnOpen() {
    OnOpenNoPopIn();
    // A scene load closes the popup without shrinking it, and the results must not show behind the next chest.
    mRctBg->SetLocalScale(0);

    const auto widgets = mObtainView->Ctn_Treasure->Children();
    const int count = std::min(ResultCount(), static_cast<int>(widgets.size()));
    Node& frame = *mObtainView->Rct_Bg;
    SetWidth(frame, count == 1 ? SINGLE_WIDTH : MULTIPLE_WIDTH);
    mObtainView->Ctn_Treasure->SetLocalScale(count == 1 ? SINGLE_SCALE : 1);
    for (int i = 0; i < std::ssize(widgets); ++i) {
        widgets[i]->SetActive(i < count);
        if (i < count) FillResult(i);
    }

    // The popup has its sorting order only after it has opened. Both summons use the first of the chest's two looks.
    AtEndOfFrame([this, count] { Chest()->ShowChest(ChestType::Hero, count, UICanvas()->SortingOrder()); });
}

void ObtainPopup::ForceOpenChest() {
    Chest()->ForceOpenChest();
}

Ref<Node> ObtainPopup::GetRewardItem(int index) {
    return mObtainView->Ctn_Treasure->Child(index);
}

void ObtainPopup::ShowResult() {
    PopIn();
    Chest()->HideChest();
    ReloadPage();
    GuideManager::Instance().DoStep();
}

}  // namespace threefold
