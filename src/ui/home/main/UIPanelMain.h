#pragma once

#include "framework/services/UIPanelBase.h"

namespace threefold {

class ResBar;

class UIViewMain : public UIViewBase {};

// The home screen, which hosts the pages.
class UIPanelMain : public UIPanelBase<UIDataBase, UIViewMain> {
public:
    template <class Page>
    Ref<Page> GetSubPanel() const {
        return GetNode()->GetComponentInChildren<Page>(true);
    }
    Ref<ResBar> DiamondBar() const;
    Ref<Node> SettingPart() const;
    void ForceClickTab(int index);
    void CheckUserInfoBtn();
};

}  // namespace threefold
