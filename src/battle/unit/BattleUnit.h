#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/BattleTypes.h"
#include "battle/bonus/EquipmentManager.h"
#include "battle/unit/BaseDisplayAttr.h"
#include "battle/unit/BattleUnitAttr.h"
#include "battle/unit/FxManager.h"
#include "battle/unit/JumpTextManager.h"
#include "battle/unit/RecordManager.h"
#include "battle/unit/UnitEventManager.h"
#include "engine/core/Color.h"
#include "engine/scene/Node.h"
#include "framework/kernel/FSM.h"
#include "framework/kernel/TimerManager.h"

namespace threefold {

class Avatar;
class BuffManager;
class Canvas;
class HUDStateDisplay;
class MarkManager;
class SkillManager;
struct DataBattleUnitAttr;
struct DataUnitCard;

// One unit on the grid or in the hand. Its data outlives its node, until the scene unloads, because its buffs,
// carriers and summons go on reading it; the display operations then do nothing.
class BattleUnit : public Component {
    COMPONENT(BattleUnit, Component)

public:
    Delegate<void(BattleUnit*)> DelDie;
    Delegate<void(BattleUnit*)> DelDestroy;
    int UnitID = 0;
    BattleCamp Camp = BattleCamp::None;
    Vec2i Coord = OFF_GRID;      // The cell that it stands on or is walking to.
    Vec2i DataCoord = OFF_GRID;  // The cell that its army card names.
    Ref<BattleUnit> Master;      // Who summoned or raised it.
    bool IsMovingLeft = false;   // A step towards Coord is unfinished.
    bool IsSummoned = false;
    bool IsAlive = false;
    bool IsReborning = false;
    bool IsBodyUsed = false;
    int DeathTime = 0;  // Tenths of a second since the level loaded.
    BaseDisplayAttr DisplayAttr;

    BattleUnit();
    ~BattleUnit() override;

    // The unit id must have its table rows. Skills in the mask list are never added.
    void Init(int unitID, BattleCamp camp, bool isSummoned, const std::vector<int>& skillMaskList = {});
    void Active(bool triggerActive);
    void DestroyUnit();
    void SetCamp(BattleCamp camp);
    void SetMaster(BattleUnit* master, int commonInheritAttrPercent,
                   const BattleUnitAttr::Percents& specifiedPercent = {});
    void SetLifeTime(float lifeTime);

    BattleUnitAttr& UnitAttr() { return mUnitAttr; }
    const BattleUnitAttr& UnitAttr() const { return mUnitAttr; }
    UnitEventManager& UnitEventMgr() { return mUnitEventMgr; }
    RecordManager& UnitRecordMgr() { return mUnitRecordMgr; }
    SkillManager& UnitSkillMgr() const { return *mUnitSkillMgr; }
    BuffManager& UnitBuffMgr() const { return *mUnitBuffMgr; }
    MarkManager& UnitMarkMgr() const { return *mUnitMarkMgr; }
    FxManager& UnitFxMgr() { return mUnitFxMgr; }
    EquipmentManager& UnitEquipmentMgr() { return mUnitEquipmentMgr; }
    JumpTextManager& UnitJumpTextMgr() { return mUnitJumpTextMgr; }
    const DataUnitCard* DataCard() const { return mDataCard; }
    int Level() const;
    bool IsUsefulBody() const { return !IsSummoned && !IsReborning && !IsBodyUsed; }

    // Raises the attack events; true when a skill is acting afterwards.
    bool Attack();
    void ResetAtkTimer();
    void GetHurt(BattleUnit* sender, int hurtPoint, DamageType dmgType);
    void BattleTimeCount(int seconds);

    // The states are in BattleUnitStates.h.
    template <class State>
    void ChangeState() {
        mFsm.ChangeState<State>();
    }
    template <class State>
    bool IsInState() const {
        return mFsm.CurrentStateType().Is<State>();
    }
    void ChangeEmptyState();
    std::string CurState() const { return mFsm.CurrentStateName(); }

    // These four are null once the unit's node is gone.
    Node* MyRct() const;
    Node* CtnAvatar() const { return mCtnAvatar; }
    Node* ScaleTrans() const;
    Avatar* CurAvatar() const;
    // The world position, or the last one once the node is gone.
    Vec2 Pos() const;

    void PlayAni(const std::string& aniName, float speed = 1, bool isLoop = false);
    void PlayIdle() { PlayAni("idle", 1, true); }
    void PlayMove(float speed) { PlayAni("move", speed, true); }
    // As the finger picks it up and lets it go.
    void Lift();
    void Lower();
    void StopAction(bool stop);
    void Petrify(bool forward);
    void SetColor(Color color);
    void ChangeMat(const std::string& matName);
    void FadeOut(float fadeTime);
    void LookAt(Vec2 pos);
    // Takes over an instantiated avatar as a transformation; null brings the unit's own back.
    void ChangeAvatar(Avatar* avatar);

    void Show(bool show);
    void ShowStateDisplay(bool show);
    void ShowBars(bool show);
    void ShowTouched(bool show);
    void ShowUpgradeSign(bool show);
    void ShowRecommend(bool show);
    HUDStateDisplay* StateDisplay() const;

    void SetParent(Node* parent);
    void SetLayer(int layerIdx);
    void SetScale(float scale);
    void SetSortOrder(int order, int displayOrder);

protected:
    void Awake() override;
    void Update() override;

private:
    void InitUnitAttr();
    void RefreshDisplayAttr();
    void OnAttrUpdate(AttrName name, int val);
    void Die();
    void Dissapear();

    // With the rest of the display, in BattleUnitDisplay.cpp.
    void InitAvatar();
    void MountAvatar(Avatar& avatar);
    void InitStateDisplay();
    void InitHpBar();
    void RefreshBar(AttrName name);

    BattleUnitAttr mUnitAttr{*this};
    UnitEventManager mUnitEventMgr;
    RecordManager mUnitRecordMgr;
    FxManager mUnitFxMgr{*this};
    EquipmentManager mUnitEquipmentMgr{*this};
    JumpTextManager mUnitJumpTextMgr{*this};
    std::unique_ptr<MarkManager> mUnitMarkMgr;
    std::unique_ptr<BuffManager> mUnitBuffMgr;
    std::unique_ptr<SkillManager> mUnitSkillMgr;
    FSM<BattleUnit> mFsm{*this};
    Ref<Node> mCtnAvatar;
    Ref<Canvas> mCvs_StateDisplay;
    Ref<HUDStateDisplay> mStateDisplay;
    Ref<Avatar> mAvatar;
    Ref<Avatar> mOriginalAvatar;
    Vec2 mLastPos{};
    float mAtkTimer = -1;
    TimerUnit mDieTimer;
    const DataBattleUnitAttr* mDataAttr = nullptr;
    const DataUnitCard* mDataCard = nullptr;
};

}  // namespace threefold
