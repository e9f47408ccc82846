/*
 * Covers the screen by fading a black mask in and uncovers it by fading the mask out, each fade
 * ending in the base class's matching callback.
 */
#include "framework/services/SceneTransfer.h"

#include "engine/canvas/Image.h"
#include "engine/scene/ComponentClass.h"
#include "engine/tween/Tween.h"

namespace threefold {

REGISTER_COMPONENT(SceneTransferUIDefault)

void SceneTransferUIDefault::Init() {
    mImgMask->SetColor(Color::Clear());
}

void SceneTransferUIDefault::FadeInStart() {
    Fade(0, 1, {this, &SceneTransferUIDefault::FadeInEnd});
}

void SceneTransferUIDefault::FadeOutStart() {
    Fade(1, 0, {this, &SceneTransferUIDefault::FadeOutEnd});
}

void SceneTransferUIDefault::Fade(float from, float to, Action done) {
    // A fade still running on the mask is killed first, or both would drive its alpha.
    Tween::KillAll(mImgMask);
    mImgMask->SetColor(Color::Black().WithAlpha(from));
    Tween::Fade(mImgMask, to, FADE_TIME).Then(std::move(done));
}

}  // namespace threefold
