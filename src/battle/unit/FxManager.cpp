/*
 * Loads effect templates and places copies of them at the avatar's anchors, or at the avatar
 * container when there is no fitting anchor. Loading is asynchronous, so placing happens in a
 * callback that may run after the call has returned. Instant effects are placed and forgotten,
 * while lasting ones are recorded by name with a count and their nodes. InitAvatar has to run
 * whenever the avatar changes, since the anchors belong to it.
 */
#include "battle/unit/FxManager.h"

#include "battle/unit/Avatar.h"
#include "battle/unit/BattleUnit.h"
#include "data/SettingData.h"
#include "data/tables/UnitTables.h"
#include "engine/scene/Node.h"
#include "framework/services/ResourceManager.h"

namespace threefold {
namespace {

constexpr float INSTANT_FX_GAP = 0.2f;

bool ShowsFx(const std::string& fxID) {
    return !fxID.empty() && SettingData::Instance().IsFxOn();
}

// Without a direction the rotation is 0. For (1, 0) under an unturned, unscaled anchor the local
// angle is 0, so the effect is turned by -90 and its up axis points right.
Node* Spawn(Node* prefab, Node* anchor, std::optional<Vec2> dir) {
    Node* fx = Instantiate(prefab, anchor);
    fx->SetLocalPosition({});
    // An effect is not mirrored along with a figure that faces left.
    fx->SetLocalScale({anchor->WorldScale().x < 0 ? -1 : 1, 1});
    // Its up axis points along the direction, which is given in the world.
    fx->SetRotation(dir ? AngleOf(anchor->InverseTransformPoint(anchor->Position() + *dir)) - 90 : 0);
    return fx;
}

}  // namespace

// A null avatar leaves the map empty, which sends effects to the container.
void FxManager::InitAvatar(Avatar* avatar) {
    mFxPosDic.clear();
    if (!avatar) return;
    for (FxPos* anchor : avatar->GetNode()->GetComponentsInChildren<FxPos>(true)) {
        mFxPosDic[anchor->PosID].emplace_back(anchor->MyTrans());
    }
}

Node* FxManager::GetFxPosTrans(int posID) const {
    const auto found = mFxPosDic.find(posID);
    // A list exists only once an anchor was put into it, so front has an element.
    return posID < 0 || found == mFxPosDic.end() ? mMaster.CtnAvatar() : found->second.front().Get();
}

void FxManager::AddInstantFx(const std::string& fxID) {
    // The gap is shared by all instant effects of the unit, whatever their names. A dropped one
    // does not prolong it.
    if (mAddTimer > 0 || !ShowsFx(fxID)) return;
    mAddTimer = INSTANT_FX_GAP;
    AddFxAtPos(fxID, [](Node* prefab, Node* anchor) { Spawn(prefab, anchor, std::nullopt); });
}

void FxManager::AddPersistFx(const std::string& fxID, bool fxRotate, Vec2 dir) {
    if (!ShowsFx(fxID)) return;
    // Creates the record with a count of 0 if need be. Map elements stay in place when others are
    // added, so the callback may keep this reference.
    PersistFx& fx = mPersistFxDic[fxID];
    // A repeated add just raises the count, so the effect keeps the direction of its first add.
    if (fx.Count++ > 0) return;
    // The record owns the callback, so a template that arrives after the removal is not shown.
    AddFxAtPos(fxID, {&fx, [&fx, up = fxRotate ? std::optional(dir) : std::nullopt](Node* prefab, Node* anchor) {
                          fx.Objects.emplace_back(Spawn(prefab, anchor, up));
                      }});
}

void FxManager::RemovePersistFx(const std::string& fxID) {
    const auto found = mPersistFxDic.find(fxID);
    // Unknown names are ignored. After two adds, the first removal leaves a count of 1 and the
    // effect stays.
    if (found == mPersistFxDic.end() || --found->second.Count > 0) return;
    for (Node* object : found->second.Objects) {
        // A node may already have gone, for instance along with its anchor.
        if (object) object->Destroy();
    }
    mPersistFxDic.erase(found);
}

void FxManager::Show(bool show) {
    for (const auto& [fxID, fx] : mPersistFxDic) {
        for (Node* object : fx.Objects) {
            if (object) object->SetActive(show);
        }
    }
}

void FxManager::Update(float deltaTime) {
    if (mAddTimer > 0) mAddTimer -= deltaTime;
}

void FxManager::AddFxAtPos(const std::string& fxID, const Placer& place) {
    const auto loadAt = [&](Node* anchor) {
        if (!anchor) return;
        // Place and anchor are captured by value because the callback can outlive this call.
        ResourceManager::Instance().LoadResAsync<Node>(fxID, {anchor, [place, anchor](Node* prefab) {
                                                                  if (prefab) place(prefab, anchor);
                                                              }});
    };
    const DataFx* row = TableFx::Instance().GetData(fxID);
    // An effect without a table row is treated as if its position id were 0.
    const auto anchors = mFxPosDic.find(row ? row->PosID : 0);
    if (anchors == mFxPosDic.end()) return loadAt(mMaster.CtnAvatar());
    // Several anchors can share an id, and the effect appears at each of them; this is why a
    // record holds a list of nodes.
    for (Node* anchor : anchors->second) loadAt(anchor);
}

}  // namespace threefold
