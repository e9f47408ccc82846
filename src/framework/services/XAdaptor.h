#pragma once

#include <string_view>

#include "engine/scene/Node.h"

namespace threefold {

// Moves its node's top edge down on a phone with a notch.
class XAdaptor : public Component {
    COMPONENT(XAdaptor, Component, OffsetY)

public:
    float OffsetY = 100;

    static bool IsIphoneX(std::string_view deviceModel, Vec2i screenSize);

protected:
    void Awake() override;
};

}  // namespace threefold
