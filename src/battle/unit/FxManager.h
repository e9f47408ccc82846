#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Math.h"

namespace threefold {

class Avatar;
class BattleUnit;
class Node;

// The visual effects on one unit, placed at its avatar's anchors.
class FxManager {
public:
    explicit FxManager(BattleUnit& master) : mMaster(master) {}

    void InitAvatar(Avatar* avatar);
    // The first anchor of that id, else the avatar's container; null once the unit's node is gone.
    Node* GetFxPosTrans(int posID) const;

    // At most one is shown in 0.2 s; the others are dropped.
    void AddInstantFx(const std::string& fxID);
    // Counted by name: the effect stays until it has been removed as often as it was added.
    void AddPersistFx(const std::string& fxID, bool fxRotate = false, Vec2 dir = {});
    void RemovePersistFx(const std::string& fxID);
    void Show(bool show);
    void Update(float deltaTime);

private:
    struct PersistFx : Object {
        int Count = 0;
        std::vector<Ref<Node>> Objects;
    };
    using Placer = Delegate<void(Node* prefab, Node* anchor)>;

    void AddFxAtPos(const std::string& fxID, const Placer& place);

    BattleUnit& mMaster;
    std::map<int, std::vector<Ref<Node>>> mFxPosDic;  // The anchors by id.
    std::map<std::string, PersistFx> mPersistFxDic;
    float mAddTimer = 0;  // While above 0, instant effects are dropped.
};

}  // namespace threefold
