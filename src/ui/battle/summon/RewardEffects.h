#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/Node.h"

namespace threefold {

class Image;

// The halo behind a summoned thing, in the colour of its quality. The finest have rays and sparks as well.
class RewardGlow : public Component {
    COMPONENT(RewardGlow, Component, mLights, mGobRare, mRareQuality)

public:
    void SetQuality(int quality);
    Color GetColor() const;
    bool IsRare() const { return mQuality >= mRareQuality; }

private:
    std::vector<Ref<Image>> mLights;
    Ref<Node> mGobRare;
    int mRareQuality = 0;
    int mQuality = 0;
};

// A burst and a fanfare for something that has just grown.
class Cheer : public Component {
    COMPONENT(Cheer, Component, mGobBurst, mSound)

public:
    void Play();

private:
    void OnDisable() override;

    Ref<Node> mGobBurst;
    std::string mSound;
};

}  // namespace threefold
