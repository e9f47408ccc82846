#pragma once

#include "data/tables/GameEnums.h"
#include "engine/scene/Component.h"

namespace threefold {

class Text;

// One level on the strip. The container's children mark the kinds Normal, Elite, Boss and Shop.
class LevelSpot : public Component {
    COMPONENT(LevelSpot, Component, mGobPassed, mGobBless, mGobCurrent, mCtnTypeGobs)

public:
    int Index() const { return mIndex; }
    void ConfigSpot(int index, LevelType levelType, bool isPassed, bool hasBless, bool isCurrent);

private:
    int mIndex = 0;
    Ref<Node> mGobPassed;
    Ref<Node> mGobBless;
    Ref<Node> mGobCurrent;
    Ref<Node> mCtnTypeGobs;
};

// The vertical strip of the current ten levels on the battle screen.
class LevelDisplay : public Component {
    COMPONENT(LevelDisplay, Component, mRctBg, mRctProgress, mTxtBossLeft, mSpotWidth)

public:
    void SetLevel(int levelIndex);

private:
    Ref<Node> mRctBg;
    Ref<Node> mRctProgress;
    Ref<Text> mTxtBossLeft;
    float mSpotWidth = 80;
};

}  // namespace threefold
