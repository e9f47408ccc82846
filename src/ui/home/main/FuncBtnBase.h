#pragma once

#include "engine/scene/Node.h"

namespace threefold {

class Button;
class IUILogic;

// Base of the home screen's entry buttons. Each kind knows when it shows, when it has a red dot, and what it opens.
class FuncBtnBase : public Component {
    COMPONENT(FuncBtnBase, Component, mGobRD, mBtn)

protected:
    virtual void OnShow() {}
    virtual void OnHide() {}
    // Follows every OnShow, even one that has hidden the button.
    virtual void Refresh() = 0;
    virtual void ExecuteFunc() = 0;

    void RefreshOnClose(IUILogic* popup);

    Ref<Node> mGobRD;

private:
    void Awake() final;
    void OnEnable() final;
    void OnDisable() final { OnHide(); }

    Ref<Button> mBtn;
};

}  // namespace threefold
