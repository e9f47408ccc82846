#pragma once

#include "engine/scene/Node.h"

namespace threefold {

// Grows a background along one axis by as much as the screen's shape exceeds the reference shape there.
class Expander : public Component {
    COMPONENT(Expander, Component, mUIWidth, mUIHeight)

protected:
    explicit Expander(int axis) : mAxis(axis) {}

private:
    void OnEnable() override { Expand(); }
    // A desktop window can change its shape at any time.
    void Update() override { Expand(); }
    void Expand();

    int mAxis;
    float mUIWidth = 1080, mUIHeight = 1920;
};

class HExpander : public Expander {
    COMPONENT(HExpander, Expander)

public:
    HExpander() : Expander(1) {}
};

class WExpander : public Expander {
    COMPONENT(WExpander, Expander)

public:
    WExpander() : Expander(0) {}
};

}  // namespace threefold
