#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace threefold {

class Avatar;
class BattleUnit;
class FxPos;
class Node;

// The visual effects on one unit, placed at its avatar's anchors.
class FxManager : public Object {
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
    struct PersistFx {
        int Count = 0;
        // Tells a load that was started for an earlier run of the effect from one for this run.
        int Serial = 0;
        std::vector<Ref<Node>> Objects;
    };

    void AddFxAtPos(const std::string& fxID, std::optional<int> persistSerial, std::optional<Vec2> dir);

    BattleUnit& mMaster;
    Ref<Node> mAvatarParent;
    std::map<int, std::vector<Ref<FxPos>>> mFxPosDic;
    std::map<std::string, PersistFx> mPersistFxDic;
    int mLastSerial = 0;
    bool mIsWaiting = false;
    float mAddTimer = 0;
};

}  // namespace threefold
