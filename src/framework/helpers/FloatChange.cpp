/*
 * Steps a value by speed times elapsed time, while a separate timer decides when each leg ends.
 */
#include "framework/helpers/FloatChange.h"

namespace threefold {

void FloatChange::DoChange(float fromVal, float toVal, float changeTime, bool changeBack, bool forceStart) {
    if (mIsChanging && !forceStart) return;
    mFromVal = fromVal;
    mFinalVal = toVal;
    mChangeTime = mTimer = changeTime;
    mChangeSpeed = changeTime > 0 ? (toVal - fromVal) / changeTime : 0;
    mHasTurned = !changeBack;
    mIsChanging = true;
}

float FloatChange::Update(float deltaTime) {
    if (!mIsChanging) return mCurVal;
    mTimer -= deltaTime;
    mCurVal += mChangeSpeed * deltaTime;
    if (mTimer > 0) return mCurVal;

    // Lands exactly on the target, whatever the uneven steps added up to.
    mCurVal = mFinalVal;
    if (mHasTurned) {
        Over();
    } else {
        mChangeSpeed = -mChangeSpeed;
        mFinalVal = mFromVal;
        mTimer = mChangeTime;
        mHasTurned = true;
    }
    return mCurVal;
}

void FloatChange::Over() {
    // Cleared before the callback, so a handler can start the next change without `forceStart`.
    mIsChanging = false;
    DelOver();
}

}  // namespace threefold
