#pragma once

#include "framework/services/UIPanelPop.h"

namespace threefold {

// A popup whose button buys, equips or merges. It does so once at most, however fast it is tapped as it closes.
class OperationPopup : public UIPopLogic {
protected:
    bool CanOperate() const { return IsOpened() && !IsPoppingOut(); }

    template <class... Args>
    void OperateAndClose(const Delegate<void(Args...)>& operation, Args... args) {
        if (!CanOperate()) return;
        operation(args...);
        PopOut();
    }
};

}  // namespace threefold
