/*
 * Sets the camera's height from the shape of the screen and scales the backdrop, if there is one,
 * to fill the view.
 */
#include "battle/field/MapCamAdaptor.h"

#include "engine/app/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentClass.h"

namespace threefold {

REGISTER_COMPONENT(MapCamAdaptor)

void MapCamAdaptor::Fit() {
    constexpr float STANDARD_ASPECT = 16.f / 9;
    const Vec2 screen = Application::Current().ScreenSize();
    // A 1080 x 2400 screen gives 2.22 / 1.78 = 1.25, so a half height of 33 becomes 41.25; wider
    // screens stay at 1.
    const float tallness = std::max(1.f, screen.y / screen.x / STANDARD_ASPECT);
    const float halfHeight = tallness * mStandardOrthSize;
    GetComponent<Camera>()->SetOrthographicSize(halfHeight);

    if (const Sprite* picture = mBackdrop ? mBackdrop->GetSprite() : nullptr) {
        // A wide window's sides are masked, so the picture need only cover the standard width.
        const Vec2 view(2 * mStandardOrthSize / STANDARD_ASPECT, 2 * halfHeight);
        const Vec2 cover = view * PIXELS_PER_UNIT / picture->Size();
        // The larger factor covers both directions and keeps the picture's proportions.
        mBackdrop->GetNode()->SetLocalScale(std::max(cover.x, cover.y));
    }
}

}  // namespace threefold
