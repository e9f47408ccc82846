/*
 * Turns a finger's place along the track into a value, and shows that value through the handle and
 * the fill.
 */
#include "engine/canvas/Slider.h"

#include "engine/canvas/Image.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentClass.h"

namespace threefold {

REGISTER_COMPONENT(Slider)

void Slider::SetValue(float value) {
    // Unlike std::clamp, this is defined for a minimum above the maximum; the minimum then wins.
    value = std::max(mMinValue, std::min(value, mMaxValue));
    if (std::exchange(mValue, value) == value) return;
    Show();
    ValueChanged(value);
}

void Slider::Follow(Vec2 screen) {
    const Node& track = mHandle ? *mHandle->Parent() : *GetNode();
    const Rect rect = track.LocalRect();
    if (!AcceptsInput() || rect.Width() <= 0) return;
    // A finger 150 along a track of 200 gives 0.75, or 7.5 in a range from 0 to 10.
    SetValue(Lerp(mMinValue, mMaxValue, (ScreenToLocal(track, screen).x - rect.Min.x) / rect.Width()));
}

void Slider::Show() {
    const float share = mMaxValue > mMinValue ? Clamp01((mValue - mMinValue) / (mMaxValue - mMinValue)) : 0;
    // Equal left and right anchors let the handle move without being stretched.
    if (mHandle) mHandle->SetAnchors({share, mHandle->AnchorMin().y}, {share, mHandle->AnchorMax().y});
    if (!mFillRect) return;
    if (const auto image = mFillRect->GetComponent<Image>(); image && image->Fill() != FillMethod::None) {
        image->SetFillAmount(share);
    } else {
        mFillRect->SetAnchors({0, mFillRect->AnchorMin().y}, {share, mFillRect->AnchorMax().y});
    }
}

}  // namespace threefold
