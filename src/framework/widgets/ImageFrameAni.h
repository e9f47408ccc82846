#pragma once

#include <vector>

#include "engine/scene/Node.h"

namespace threefold {

class Image;
class Sprite;

// Loops its node's image through a list of sprites, at most one a frame.
class ImageFrameAni : public Component {
    COMPONENT(ImageFrameAni, Component, mSprFrames, mFrameRate, mIsPlaying)

private:
    void Start() override;
    void Update() override;
    void Show(int index);

    std::vector<const Sprite*> mSprFrames;
    int mFrameRate = 30;
    bool mIsPlaying = true;
    Ref<Image> mImg;
    int mCurIndex = 0;
    float mTimer = 0;
};

}  // namespace threefold
