#pragma once

#include <span>

#include "ui/battle/treasures/UIPanelTreasureDetail.h"

namespace threefold {

// One place of a slot scheme: locked, empty or filled.
class TreasureSlot : public Component {
    COMPONENT(TreasureSlot, Component, mGobAdd, mGobLock, mBtnAdd, mTxtLock, mTreasure)

public:
    Delegate<void(int index)> DelAdd, DelReplace;
    // A tap on the treasure then reports the slot instead of opening the details.
    bool IsReplace = false;

    // Fills a row of slots from the player's current scheme.
    static void ShowScheme(std::span<const Ref<TreasureSlot>> slots, TreasureOpType opType);
    // With the operation None the slot is an opponent's, and never locked.
    void ConfigSlot(int index, int treasureID, int star, TreasureOpType opType);

private:
    void Awake() override;
    void RefreshSlot();
    void OnClickAdd() { DelAdd(mIndex); }
    void OnClickTreasure(int treasureID);
    void UnloadTreasure(int treasureID);

    Ref<Node> mGobAdd, mGobLock;
    Ref<Button> mBtnAdd;
    Ref<Text> mTxtLock;
    Ref<TreasureCell> mTreasure;
    int mIndex = 0, mTreasureID = 0, mStar = 0;
    bool mIsLocked = false;
    TreasureOpType mOpType = TreasureOpType::None;
};

}  // namespace threefold
