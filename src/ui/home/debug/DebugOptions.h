#pragma once

#include "engine/core/Object.h"

namespace threefold {

class DebugPanel;

// The page of cheats and tools of a debug build. What is typed into it lasts only for this run.
class DebugOptions : public Object {
public:
    // Starts the debug panel with this page on it; a second call adds nothing.
    static void Install() { Current(); }
    static DebugOptions& Current();

    DebugOptions();

private:
    void AddFormationOptions(DebugPanel& panel);
    void AddAwakeningOptions(DebugPanel& panel);
    void AddHeroOptions(DebugPanel& panel);
    void AddTreasureOptions(DebugPanel& panel);
    void AddBlessOptions(DebugPanel& panel);
    void AddEquipmentOptions(DebugPanel& panel);
    void AddUnitOptions(DebugPanel& panel);

    int mBPTotal = 0;
    int mMinUnit = 1, mMaxUnit = 4;
    int mMinEquipment = 1, mMaxEquipment = 3;
    int mAwakeID = 0;
    int mHeroIDToAdd = 0, mHeroStarToAdd = 0;
    int mTreasureIDToAdd = 0, mTreasureCountToAdd = 0, mTreasureStarToAdd = 0;
    int mBlessIDToAdd = 0;
    int mEquipmentIDToAdd = 0;
    bool mIsAddEnemy = false;
};

}  // namespace threefold
