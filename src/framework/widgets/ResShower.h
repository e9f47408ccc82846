#pragma once

#include <string>

#include "engine/core/Random.h"
#include "engine/core/Saturating.h"
#include "engine/tween/Tween.h"

namespace threefold {

class Camera;
class Text;

// The visible side of a resource counter: its number, the change that pops below it, and the icons that fly in.
class ResShower : public Component {
    COMPONENT(ResShower, Component, mTplRes, mRctResIcon, mTxtRes, mTxtResChange, mAddColor, mReduceColor,
              mChangeDropHeight, mUseShort, mFactor, mFloatCount)

public:
    // After every change of the shown number.
    Action DelResRefresh;

    void Init(Camera* uiCam = nullptr);
    void RefreshRes(int count);
    // Shows that count at once, also at the end of a count-up under way.
    void Settle(int count);
    void AddCoins(int addCount) { RefreshRes(SaturatingAdd(mCurrentNum, addCount)); }
    void PopResChange(int changedNum, int finalCount);
    // The number starts to count up a second later, one step for each icon, and ends on the final count.
    void FlyRes(Vec2 screenPos, int flyCount, int coinCount, int finalCount);
    void ShowNotEnoughCoin();

    static void PunchIcon(Node* rect);
    // Without a camera, through whatever shows the node.
    static Vec2 GetLocalPosInRect(Vec2 screenPos, const Node& rect, const Camera* uiCam = nullptr);
    static std::string ToCustomFloat(int number, float factor, int floatCount);

private:
    void FlyOneCoin(Vec2 screenPos, float delay);
    void CountUp(int stepsLeft, int perStep);

    Ref<Node> mTplRes, mRctResIcon;
    Ref<Text> mTxtRes, mTxtResChange;
    Color mAddColor{0, 1, 0, 1}, mReduceColor{1, 0, 0, 1};
    float mChangeDropHeight = -60;
    bool mUseShort = false;
    float mFactor = 1;
    int mFloatCount = 0;

    Tween mPopTweenSequence, mFadeTweenSequence;
    Ref<Camera> mUICam;
    int mCurrentNum = 0, mFinalCount = 0;
    Vec2 mChangeOriginalPos;
    RandomSource mScatter;
};

}  // namespace threefold
