/*
 * Puts elements on the screen that follow nodes of the world, and refreshes the visible ones in
 * LateUpdate. Jump texts circulate: they come from a pool, stay listed while they run, and go back
 * through their DelDestroy callback. Bars are made anew for each call and stay listed until the
 * panel closes, which destroys both kinds together.
 */
#include "ui/battle/screen/UIPanelHUD.h"

#include "engine/render/Canvas.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/CommonUtils.h"
#include "framework/services/UIManager.h"
#include "ui/battle/screen/HUDJumpText.h"
#include "ui/battle/screen/HUDStateDisplay.h"

namespace threefold {
namespace {

// Activation matters for a reused text: RecycleJumpText left it inactive, and RefreshShown skips
// inactive nodes.
void Attach(HUDBase& hud, Node* owner, float hOffset) {
    hud.GetNode()->SetActive(true);
    CommonUtils::NormalizeGob(hud.GetNode());
    hud.Init(owner, UIManager::Instance().UIRoot(), Camera::Main(), hOffset);
}

void RefreshShown(const auto& elements) {
    for (const auto& hud : elements)
        if (hud && hud->GetNode()->ActiveInHierarchy()) hud->Refresh();
}

}  // namespace

REGISTER_COMPONENT(UIPanelHUD)

void UIViewHUD::RegistView() {
    Bind(Ctn_HP, "Content/Ctn@HP");
    Bind(Ctn_JumpText, "Content/Ctn@JumpText");
    Bind(Tpl_HudJumpText, "Content/Tpl@HudJumpText");
    Bind(Tpl_HudHp, "Content/Tpl@HudHp");
}

void UIPanelHUD::OnClose() {
    UIPanelBase::OnClose();
    DestroyAllHUD();
}

void UIPanelHUD::LateUpdate() {
    RefreshShown(mHpBarList);
    RefreshShown(mJumpTextList);
}

void UIPanelHUD::CreateHudJumpText(Node* owner, float hOffset, const std::string& text, const Color& color,
                                   bool isCritical, int fontSize) {
    const Ref<HUDJumpText> hud = SpawnJumpText();
    Attach(*hud, owner, hOffset);
    hud->ShowText(text, color, isCritical, fontSize);
    mJumpTextList.push_back(hud);
}

Ref<HUDStateDisplay> UIPanelHUD::CreateHudHp(Node* owner, float hOffset, bool isRed, float scale) {
    const auto hud = Instantiate(mUIView->Tpl_HudHp, mUIView->Ctn_HP)->GetComponent<HUDStateDisplay>();
    Attach(*hud, owner, hOffset);
    hud->InitHp(isRed, scale);
    return mHpBarList.emplace_back(hud);
}

// An empty pool is filled with one new text first, so new and reused ones take the same way out.
// Going last among its siblings keeps a reused text in the order of spawning.
Ref<HUDJumpText> UIPanelHUD::SpawnJumpText() {
    if (mJumpTextPool.empty())
        mJumpTextPool.push_back(
            Instantiate(mUIView->Tpl_HudJumpText, mUIView->Ctn_JumpText)->GetComponent<HUDJumpText>());
    const Ref<HUDJumpText> hud = mJumpTextPool.front();
    mJumpTextPool.pop_front();
    hud->GetNode()->SetAsLastSibling();
    hud->DelDestroy = {this, &UIPanelHUD::RecycleJumpText};
    return hud;
}

void UIPanelHUD::RecycleJumpText(HUDBase* hud) {
    const Ref<HUDJumpText> text = hud->GetComponent<HUDJumpText>();
    text->GetNode()->SetActive(false);
    // One that ends in the frame in which the overlay closed is no longer listed, and about to go.
    if (std::erase(mJumpTextList, text) > 0) mJumpTextPool.push_back(text);
}

// Pooled texts are still children of Ctn_JumpText, so they go too. The templates lie outside both
// containers and survive for the next opening.
void UIPanelHUD::DestroyAllHUD() {
    CommonUtils::DestoryAllChildren(mUIView->Ctn_HP);
    CommonUtils::DestoryAllChildren(mUIView->Ctn_JumpText);
    mHpBarList.clear();
    mJumpTextList.clear();
    mJumpTextPool.clear();
}

}  // namespace threefold
