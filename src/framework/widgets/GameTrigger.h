#pragma once

#include <vector>

#include "engine/scene/Node.h"

namespace threefold {

// Makes its node's rectangle something that triggers notice.
class Collider : public Component {
private:
    void OnEnable() override;
    void OnDisable() override;
};

// Reports the colliders that come into, stay in and leave the collider of its own node.
class GameTrigger : public Component {
public:
    Delegate<void(Collider*)> DelTriggerEnter, DelTriggerStay, DelTriggerExit;

    void SetIsActive(bool active) { GetNode()->GetOrAddComponent<Collider>()->SetEnabled(active); }

private:
    void Awake() override { mCol = GetNode()->GetOrAddComponent<Collider>(); }
    void Update() override;

    Ref<Collider> mCol;
    std::vector<Ref<Collider>> mInside;
};

}  // namespace threefold
