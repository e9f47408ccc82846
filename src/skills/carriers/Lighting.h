#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/Node.h"

namespace threefold {

class BattleUnit;
class LineRenderer;
class SkillTarget;

// One bolt between two units. Its two markers ride on the units' anchors, so it follows both.
class Lighting : public Component {
public:
    void SetPoint(Node& start, Node& end);
    void DestroyLighting(float delay);
    bool HasEnds() const { return mTransStart && mTransEnd; }

private:
    // Late, when the units have moved.
    void LateUpdate() override { Refresh(); }
    void Refresh();

    Ref<Node> mTransStart;
    Ref<Node> mTransEnd;
    std::vector<Ref<LineRenderer>> mLines;

    COMPONENT(Lighting, Component, mTransStart, mTransEnd)
};

// The bolts of one carrier: from its master to the first target, and on from each target to the next.
class LightingChain {
public:
    // What a bolt template lacks to be drawn; empty when it is complete.
    static std::string_view Lacks(const Node* tplLighting);

    void Begin(Node* tplLighting, Node* ctnLighting, BattleUnit& master, int linkPos);
    // False for a cell, which has no anchor.
    bool Extend(const SkillTarget& target, int linkPos);
    void Destroy(float delay);

private:
    Ref<Node> mTplLighting;
    Ref<Node> mCtnLighting;
    Ref<Node> mLastAnchor;
    std::vector<Ref<Lighting>> mLightings;
};

}  // namespace threefold
