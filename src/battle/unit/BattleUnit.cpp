/*
 * Runs one unit in battle: its attributes, attacks, hurt, recovery, death and removal. Init builds
 * the managers and fills the attributes, Active brings the unit to life, and Update then advances
 * its state machine, attack timer, skills and effects. Actions go out as skill trigger events, and
 * the skills that answer them may change or kill the unit before the call returns, so several
 * methods test IsAlive again after an event. Killing blows and an expired life time both end in
 * Die, while DestroyUnit takes the unit apart.
 */
#include "battle/unit/BattleUnit.h"

#include <algorithm>
#include <utility>

#include "battle/BattleSettings.h"
#include "battle/unit/Avatar.h"
#include "battle/unit/BattleUnitStates.h"
#include "data/tables/UnitTables.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/render/Canvas.h"
#include "engine/scene/ComponentClass.h"
#include "framework/dialogs/ColorPicker.h"
#include "framework/kernel/BQGame.h"
#include "framework/services/AudioManager.h"
#include "skills/buffs/BuffManager.h"
#include "skills/buffs/MarkManager.h"
#include "skills/core/SkillManager.h"
#include "skills/core/SkillMath.h"
#include "ui/battle/screen/HUDStateDisplay.h"

namespace threefold {
namespace {

using Row = DataBattleUnitAttr;

// In ascending order, which a summon's inheritance depends on. An attribute without a column starts at 0.
constexpr std::pair<AttrName, int Row::*> ATTR_COLUMNS[] = {
    {AttrName::AtkRange, &Row::AtkRange},
    {AttrName::MoveSpeed, &Row::MoveSpeed},
    {AttrName::AtkSpeed, &Row::AtkSpeed},
    {AttrName::MaxHP, &Row::MaxHP},
    {AttrName::MaxMP, &Row::MaxMP},
    {AttrName::HPRecover, &Row::HPRecover},
    {AttrName::MPRecover, &Row::MPRecover},
    {AttrName::InitialMP, &Row::InitialMP},
    {AttrName::PhysicalAttack, &Row::PhysicalAttack},
    {AttrName::MagicalAttack, &Row::MagicalAttack},
    {AttrName::PhysicalDefense, &Row::PhysicalDefense},
    {AttrName::MagicalDefense, &Row::MagicalDefense},
    {AttrName::PhysicalDfsIgnore, &Row::PhysicalDfsIgnore},
    {AttrName::MagicalDfsIgnore, &Row::MagicalDfsIgnore},
    {AttrName::PhysicalDmgAccretion, &Row::PhysicalDmgAccretion},
    {AttrName::MagicalDmgAccretion, &Row::MagicalDmgAccretion},
    {AttrName::DamageAccretion, &Row::DamageAccretion},
    {AttrName::PhysicalDmgDeduction, &Row::PhysicalDmgDeduction},
    {AttrName::MagicalDmgDeduction, &Row::MagicalDmgDeduction},
    {AttrName::DamageDeduction, &Row::DamageDeduction},
    {AttrName::SkillStopCount, nullptr},
    {AttrName::PhysicalDfsPenetration, &Row::PhysicalDfsPenetration},
    {AttrName::MagicalDfsPenetration, &Row::MagicalDfsPenetration},
    {AttrName::PhysicalDmgAddition, &Row::PhysicalDmgAddition},
    {AttrName::MagicalDmgAddition, &Row::MagicalDmgAddition},
    {AttrName::DamageAddition, &Row::DamageAddition},
    {AttrName::PhysicalDmgReduction, &Row::PhysicalDmgReduction},
    {AttrName::MagicalDmgReduction, &Row::MagicalDmgReduction},
    {AttrName::DamageReduction, &Row::DamageReduction},
    {AttrName::PhysicalLifeSteal, &Row::PhysicalLifeSteal},
    {AttrName::MagicalLifeSteal, &Row::MagicalLifeSteal},
    {AttrName::PhysicalAntiDmg, &Row::PhysicalAntiDmg},
    {AttrName::MagicalAntiDmg, &Row::MagicalAntiDmg},
    {AttrName::CriticalDmgAddition, &Row::CriticalDmgAddition},
    {AttrName::CriticalChance, &Row::CriticalChance},
    {AttrName::CriticalDmgReduction, &Row::Toughness},
    {AttrName::Accuracy, &Row::Accuracy},
    {AttrName::Dodge, &Row::Dodge},
    {AttrName::CDReduction, &Row::CDReduction},
    {AttrName::HealingEffect, &Row::HealingEffect},
};

}  // namespace

REGISTER_COMPONENT(BattleUnit)

BattleUnit::BattleUnit() = default;
BattleUnit::~BattleUnit() = default;

void BattleUnit::Awake() {
    KeepUntilSceneUnloads();
    mCtnAvatar = GetNode()->Find("Ctn_Avatar");
    mCvs_StateDisplay = GetNode()->Find("Cvs_StateDisplay")->GetComponent<Canvas>();
    mStateDisplay = mCvs_StateDisplay->GetNode()->GetComponentInChildren<HUDStateDisplay>();
}

void BattleUnit::Init(int unitID, BattleCamp camp, bool isSummoned, const std::vector<int>& skillMaskList) {
    UnitID = unitID;
    Camp = camp;
    IsSummoned = isSummoned;
    GetNode()->SetName(Format("{0}_{1}", EnumName(camp), unitID));
    mDataAttr = TableBattleUnitAttr::Instance().GetData(unitID);
    mDataCard = TableUnitCard::Instance().GetData(unitID);
    // The managers are made before InitUnitAttr, which may already add a mark. The skills are
    // added only once the attributes and the state display are set up.
    mUnitSkillMgr = std::make_unique<SkillManager>(*this, skillMaskList);
    mUnitBuffMgr = std::make_unique<BuffManager>(*this);
    mUnitMarkMgr = std::make_unique<MarkManager>(*this);

    InitAvatar();
    InitUnitAttr();
    InitStateDisplay();
    mUnitSkillMgr->AddSkills(mDataCard->SkillIDs);
    mUnitEquipmentMgr.InitEquipments();
}

// Fills the base attributes from the unit's table row. The change handler is attached only after
// that, so filling them sends no AttrChange trigger to skills.
void BattleUnit::InitUnitAttr() {
    for (const auto& [name, column] : ATTR_COLUMNS) mUnitAttr.ChangeBaseAttr(name, column ? mDataAttr->*column : 0);

    // This replaces the whole struct, so listeners added to DelAttrUpdate before it are gone.
    // IsPhysical is settled here and not touched by RefreshDisplayAttr; equal attacks count as
    // magical.
    DisplayAttr = {.IsPhysical = mUnitAttr[AttrName::MagicalAttack] < mUnitAttr[AttrName::PhysicalAttack]};
    RefreshDisplayAttr();
    mUnitAttr.EvtAttrChange += {this, &BattleUnit::OnAttrUpdate};
    // A unit whose move speed is 0 at the start is immune to control.
    if (mUnitAttr[AttrName::MoveSpeed] == 0) mUnitMarkMgr->AddMark(MarkType::ControlImmune);
}

void BattleUnit::RefreshDisplayAttr() {
    DisplayAttr.AttackRange = mUnitAttr[AttrName::AtkRange];
    DisplayAttr.MoveSpeed = mUnitAttr[AttrName::MoveSpeed];
    DisplayAttr.CurHP = mUnitAttr.CurHP();
    DisplayAttr.PhysicalAttack = mUnitAttr[AttrName::PhysicalAttack];
    DisplayAttr.MagicalAttack = mUnitAttr[AttrName::MagicalAttack];
    DisplayAttr.PhysicalDef = mUnitAttr[AttrName::PhysicalDefense];
    DisplayAttr.MagicalDef = mUnitAttr[AttrName::MagicalDefense];
    DisplayAttr.AttackInterval = mUnitAttr.AtkInterval();
}

// The displayed values are refreshed first, so that listeners and the skills triggered last read
// the new ones.
void BattleUnit::OnAttrUpdate(AttrName name, int) {
    RefreshDisplayAttr();
    RefreshBar(name);
    DisplayAttr.NotifyUpdate();
    mUnitEventMgr.SendEvent(SkillTriggerType::AttrChange, static_cast<int>(name));
}

int BattleUnit::Level() const {
    return mDataCard->Level;
}

// The unit is alive and shown before the trigger goes out, and its skills are activated after it.
// Without triggerActive the skills are still activated, but nothing hears UnitActive.
void BattleUnit::Active(bool triggerActive) {
    ChangeState<BattleUnitStateIdle>();
    IsAlive = true;
    DeathTime = 0;
    Show(true);
    if (triggerActive) mUnitEventMgr.SendEvent(SkillTriggerType::UnitActive);
    mUnitSkillMgr->ActiveSkills();
}

void BattleUnit::SetCamp(BattleCamp camp) {
    Camp = camp;
    InitHpBar();
}

void BattleUnit::SetMaster(BattleUnit* master, int commonInheritAttrPercent,
                           const BattleUnitAttr::Percents& specifiedPercent) {
    Master = master;
    mUnitAttr.CopyToBaseAttr(master->UnitAttr().AllFinal(), commonInheritAttrPercent, specifiedPercent);
}

void BattleUnit::SetLifeTime(float lifeTime) {
    // Zero or less sets no limit, and leaves a timer that is already running as it is.
    if (lifeTime <= 0) return;
    if (!mDieTimer) mDieTimer = TimerManager::Instance().CreateTimerUnit();
    mDieTimer.StartTimer({this, &BattleUnit::Dissapear}, lifeTime, 1);
}

void BattleUnit::Update() {
    // Until Init has made the skill manager there is nothing to advance.
    if (!mUnitSkillMgr) return;
    const float deltaTime = Time::Delta();
    mFsm.Execute(deltaTime);
    if (mAtkTimer > 0) mAtkTimer -= deltaTime;
    mUnitSkillMgr->UpdateSkills(deltaTime);
    mUnitFxMgr.Update(deltaTime);
    mUnitJumpTextMgr.Update(deltaTime);
}

void BattleUnit::ChangeEmptyState() {
    mFsm.ChangeState(nullptr);
}

// Tries an active attack first, then a normal one, and tells whether a skill is acting afterwards,
// which includes one that was acting before the call. Each trigger carries the number of the
// attack being tried: with 2 on record it sends 3.
bool BattleUnit::Attack() {
    if (!mUnitMarkMgr->HasMark(MarkType::NoActiveAttack)) {
        mUnitEventMgr.SendEvent(SkillTriggerType::ActiveAttack,
                                mUnitRecordMgr.GetRecord(RecordType::ActiveAttackCount) + 1);
    }
    // Tested after the active attack's trigger, since its skills may have started acting or cost
    // the unit its life. The timer is not reset here, but by ResetAtkTimer.
    if (IsAlive && !mUnitSkillMgr->CurActingSkill && mAtkTimer <= 0 &&
        !mUnitMarkMgr->HasMark(MarkType::NoNormalAttack)) {
        mUnitEventMgr.SendEvent(SkillTriggerType::NormalAttack,
                                mUnitRecordMgr.GetRecord(RecordType::NormalAttackCount) + 1);
    }
    return mUnitSkillMgr->CurActingSkill;
}

void BattleUnit::ResetAtkTimer() {
    mAtkTimer = mUnitAttr.AtkInterval();
}

// Takes the hit from the shield first, then from HP, except for Real damage, which passes the
// shield by. With a shield of 30, a hit of 50 takes 20 HP; with a shield of 50, a hit of 30 leaves
// a shield of 20 and ends there.
void BattleUnit::GetHurt(BattleUnit* sender, int hurtPoint, DamageType dmgType) {
    if (!IsAlive) return;
    int rest = hurtPoint;
    if (dmgType != DamageType::Real) {
        const int shield = mUnitAttr.CurShield();
        rest -= shield;
        mUnitAttr.SetCurShield(shield - hurtPoint);
    }
    // A hit that the shield absorbs whole gives no MP and no blink.
    if (rest <= 0) return;

    mUnitAttr.SetCurHP(mUnitAttr.CurHP() - rest);
    if (mUnitAttr[AttrName::MaxMP] > 0) {
        mUnitAttr.SetCurMP(mUnitAttr.CurMP() + BQGame::GetSettings<BattleSettings>().HitMpRecoverNum);
    }
    // A skill that answered one of those changes may have dealt the killing blow already.
    if (IsAlive && mUnitAttr.CurHP() <= 0) {
        Die();
        // Read after Die, whose triggers may have brought the unit back or begun a rebirth;
        // neither counts as a kill, nor does the death of a summoned unit. The killer's trigger
        // carries the whole hit, including what the shield took.
        if (sender && !IsAlive && !IsReborning && !IsSummoned) {
            sender->UnitEventMgr().SendEvent(SkillTriggerType::KillUnit, hurtPoint, this);
        }
    }
    if (mAvatar) mAvatar->Blink();
}

// Applies recovery after the time trigger. IsAlive is tested again before each part, since the
// trigger or an answer to the HP change may have killed the unit.
void BattleUnit::BattleTimeCount(int seconds) {
    if (!IsAlive) return;
    mUnitEventMgr.SendEvent(SkillTriggerType::BattleTimeCount, seconds);

    if (const int hpRecover = mUnitAttr[AttrName::HPRecover]; IsAlive && hpRecover > 0) {
        const int heal = FloorToInt(BonusFactor(mUnitAttr[AttrName::HealingEffect]) * hpRecover);
        mUnitAttr.SetCurHP(mUnitAttr.CurHP() + heal);
        // Shows the computed heal, not the difference that it made to HP.
        mUnitJumpTextMgr.AddOne(Format("+{0}", heal), ColorPicker::GetColor(ColorType::Heal, Camp));
    }
    if (const int mpRecover = mUnitAttr[AttrName::MPRecover];
        IsAlive && mpRecover > 0 && mUnitAttr[AttrName::MaxMP] > 0) {
        mUnitAttr.SetCurMP(mUnitAttr.CurMP() + mpRecover);
    }
}

// IsAlive drops before any trigger goes out, so a second Die or a further GetHurt during the death
// does nothing. The life timer is cancelled so that it cannot fire for a unit already dead.
void BattleUnit::Die() {
    if (!IsAlive) return;
    mDieTimer.CancelTimer();
    IsAlive = false;
    ShowStateDisplay(false);
    ChangeState<BattleUnitStateDie>();
    mUnitEventMgr.SendEvent(SkillTriggerType::UnitDie);
    mUnitJumpTextMgr.ClearAll();
    // Tested after the UnitDie trigger, so a rebirth that a skill begins in answer to it silences
    // the death sound.
    if (!IsReborning) AudioManager::Instance().PlaySound(mDataCard->UnitDieSE, 1);
    DelDie(this);
}

// The end of a life time: an effect, then an ordinary death. It has no sender, so no KillUnit
// trigger follows from here.
void BattleUnit::Dissapear() {
    mUnitFxMgr.AddInstantFx("ReceiverFx_150");
    Die();
}

// Removal is not a death: this neither calls Die nor raises DelDie, which is emptied so that later
// calls reach nobody. Skills and buffs are ended while the attribute handler is still attached and
// the node still stands.
void BattleUnit::DestroyUnit() {
    mDieTimer.Destroy();
    mUnitSkillMgr->CancelAllSkills();
    mUnitBuffMgr->EndAllBuff();
    mUnitAttr.EvtAttrChange -= {this, &BattleUnit::OnAttrUpdate};
    DelDestroy.Take()(this);
    DelDie = {};
    if (Node* node = MyRct()) {
        // The position is read before the node goes, as it cannot be asked afterwards.
        mLastPos = node->Position();
        node->Destroy();
    }
}

}  // namespace threefold
