#pragma once

#include "engine/scene/Component.h"

namespace threefold {

class SpriteRenderer;

// Keeps the whole board in view: on a screen taller than 16:9 the camera shows more height instead of less width.
class MapCamAdaptor : public Component {
    COMPONENT(MapCamAdaptor, Component, mStandardOrthSize, mBackdrop)

protected:
    void Start() override { Fit(); }

private:
    // A window can be resized in the middle of a battle.
    void Update() override { Fit(); }
    void Fit();

    float mStandardOrthSize = 33;
    Ref<SpriteRenderer> mBackdrop;  // Scaled to cover the view.
};

}  // namespace threefold
