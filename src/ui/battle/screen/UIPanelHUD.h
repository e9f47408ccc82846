#pragma once

#include <deque>

#include "engine/core/Color.h"
#include "framework/services/UIPanelBase.h"

namespace threefold {

class HUDBase;
class HUDJumpText;
class HUDStateDisplay;

class UIViewHUD : public UIViewBase {
public:
    Ref<Node> Ctn_HP, Ctn_JumpText, Tpl_HudJumpText, Tpl_HudHp;

    void RegistView() override;
};

// The floating texts, and any bars, that follow objects of the world.
class UIPanelHUD : public UIPanelBase<UIDataBase, UIViewHUD> {
public:
    void OnClose() override;

    void CreateHudJumpText(Node* owner, float hOffset, const std::string& text, const Color& color, bool isCritical,
                           int fontSize);
    // For an object without a state display of its own.
    Ref<HUDStateDisplay> CreateHudHp(Node* owner, float hOffset, bool isRed, float scale);

private:
    void LateUpdate() override;
    Ref<HUDJumpText> SpawnJumpText();
    void RecycleJumpText(HUDBase* hud);
    void DestroyAllHUD();

    std::vector<Ref<HUDStateDisplay>> mHpBarList;
    std::vector<Ref<HUDJumpText>> mJumpTextList;
    std::deque<Ref<HUDJumpText>> mJumpTextPool;
};

}  // namespace threefold
