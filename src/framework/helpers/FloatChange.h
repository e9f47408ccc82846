#pragma once

#include "engine/core/Delegate.h"

namespace threefold {

// A value that moves evenly to a target, and back if asked, on whatever clock its owner steps it with.
class FloatChange {
public:
    Action DelOver;

    bool IsChanging() const { return mIsChanging; }
    float CurVal() const { return mCurVal; }
    void ResetVal(float value) { mCurVal = value; }
    // `fromVal` sets only the speed and where the way back ends: the value moves on from where it is.
    void DoChange(float fromVal, float toVal, float changeTime, bool changeBack = false, bool forceStart = false);
    float Update(float deltaTime);
    void Stop() { mIsChanging = false; }
    // Like Stop, but DelOver runs.
    void Over();

private:
    float mFromVal = 0, mChangeTime = 0, mCurVal = 0, mFinalVal = 0, mChangeSpeed = 0, mTimer = 0;
    bool mIsChanging = false, mHasTurned = false;
};

}  // namespace threefold
