/*
 * Steps through the sprites on a countdown that Show sets anew for each one.
 */
#include "framework/widgets/ImageFrameAni.h"

#include "engine/canvas/Image.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentClass.h"

namespace threefold {

REGISTER_COMPONENT(ImageFrameAni)

void ImageFrameAni::Start() {
    mImg = GetComponent<Image>();
    if (!mSprFrames.empty()) Show(0);
}

void ImageFrameAni::Update() {
    if (mSprFrames.empty() || !mIsPlaying) return;
    mTimer -= Time::Delta();
    // With three sprites, index 2 is followed by (2 + 1) % 3 = 0.
    if (mTimer <= 0) Show((mCurIndex + 1) % static_cast<int>(mSprFrames.size()));
}

void ImageFrameAni::Show(int index) {
    mCurIndex = index;
    // Any overshoot is dropped, not carried over.
    mTimer = 1 / static_cast<float>(mFrameRate);
    mImg->SetSprite(mSprFrames[index]);
}

}  // namespace threefold
