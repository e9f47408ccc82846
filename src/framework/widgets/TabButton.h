#pragma once

#include <span>

#include "engine/scene/Node.h"

namespace threefold {

class Button;

// One tab of a row. Its screen decides which is chosen, and what a click on a locked one does.
class TabButton : public Component {
    COMPONENT(TabButton, Component, mIndex, mGobOn, mGobOff, mGobLock)

public:
    Delegate<void(int)> DelClick;

    int Index() const { return mIndex; }
    void SetOn(bool isOn);
    // Switches on the tab at that place of a row, and the others off.
    static void SetOnlyOn(std::span<const Ref<TabButton>> row, int place);
    void SetLocked(bool locked);
    void OnClick() { DelClick(mIndex); }

private:
    void Awake() override;

    int mIndex = 0;
    Ref<Node> mGobOn, mGobOff, mGobLock;
    Ref<Button> mBtn;
};

}  // namespace threefold
