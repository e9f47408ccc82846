/*
 * Holds the vocabulary of the skill tables: what sets a skill off, how it is released and carried,
 * which targets it picks, what it does to them, and which buffs and marks result. A skill row
 * names a trigger and a releaser; the releaser's row leads by id to conditions, target pickers,
 * carriers and effects, and each of those rows states its kind with an enumeration from here. The
 * numbers therefore have to stay in step with the table data. Enumerations with a Boost.Describe
 * list need each new enumerator added there too, or reflection will not see it.
 */
#pragma once

#include <boost/describe/enum.hpp>

namespace threefold {

enum class SkillType { None = 0, Normal = 1, Active = 2, Passive = 3 };
BOOST_DESCRIBE_ENUM(SkillType, None, Normal, Active, Passive)

enum class SkillTriggerType {
    None = 0,
    NormalAttack = 1,
    ActiveAttack = 2,
    NormalAtkHit = 3,
    NormalAtkBeaten = 4,
    UnitActive = 5,
    UnitDie = 6,
    SkillRelease = 7,
    SkillEffect = 8,
    KillUnit = 9,
    BattleTimeCount = 10,
    AttrChange = 11,
    CriticalAttack = 12,
    AfterReborn = 13,
    Dodge = 14
};
BOOST_DESCRIBE_ENUM(SkillTriggerType, None, NormalAttack, ActiveAttack, NormalAtkHit, NormalAtkBeaten, UnitActive,
                    UnitDie, SkillRelease, SkillEffect, KillUnit, BattleTimeCount, AttrChange, CriticalAttack,
                    AfterReborn, Dodge)

enum class SkillReleaserType {
    // The type also decides which table holds the rest of the skill: with ReleaseType Delay, the
    // ActiveDelay is in the TableSkillReleaserDelay row of the same SkillID. A skill given another
    // type needs a row in that type's table.
    None = 0,
    Instant = 1,
    Persistent = 2,
    Connect = 3,
    Aura = 4,
    AttachEffect = 5,
    StrikeBack = 6,
    Delay = 7
};
BOOST_DESCRIBE_ENUM(SkillReleaserType, None, Instant, Persistent, Connect, Aura, AttachEffect, StrikeBack, Delay)

enum class SkillCarrierType {
    None = 0,
    Bullet = 1,
    Line = 2,
    Lighting = 3,
    ForceField = 4,
    Wave = 5,
    FallingObject = 6,
    PathField = 7,
    LinkField = 8
};
BOOST_DESCRIBE_ENUM(SkillCarrierType, None, Bullet, Line, Lighting, ForceField, Wave, FallingObject, PathField,
                    LinkField)

enum class SkillConditionType {
    None = 0,
    Trigger = 1,
    Chance = 2,
    HasEnemyInRange = 3,
    HasFriendInRange = 4,
    HasEnemyDead = 5,
    HasFriendDead = 6,
    HasDead = 7,
    HasEmptySpace = 8,
    AttrCompare = 9,
    Critical = 10,
    IsReleaseSummon = 11
};
BOOST_DESCRIBE_ENUM(SkillConditionType, None, Trigger, Chance, HasEnemyInRange, HasFriendInRange, HasEnemyDead,
                    HasFriendDead, HasDead, HasEmptySpace, AttrCompare, Critical, IsReleaseSummon)

enum class SkillEffectType {
    // Each type reads a row's EffectParams in its own way, so changing a row's type also changes
    // what its parameters mean.
    None = 0,
    PhysicalDamage = 1,
    MagicalDamage = 2,
    RealDamage = 3,
    Reborn = 4,
    RaiseDead = 5,
    Summon = 6,
    AddBuff = 7,
    ChangeHp = 8,
    ChangeMp = 9,
    ChangeAttr = 10,
    BurnMp = 11,
    Revive = 12,
    Deform = 13,
    StealAttr = 14,
    Plunder = 15,
    DestroyEquipment = 16,
    PlayAnimation = 17,
    MainDamage = 18,
    ChangeDmgShield = 19,
    Scale = 20,
    AddSkill = 21,
    DispelBuff = 22,
    BeatUp = 23,
    BeatBack = 24,
    Teleport = 25,
    Dash = 26,
    CreateCarrier = 27
};
BOOST_DESCRIBE_ENUM(SkillEffectType, None, PhysicalDamage, MagicalDamage, RealDamage, Reborn, RaiseDead, Summon,
                    AddBuff, ChangeHp, ChangeMp, ChangeAttr, BurnMp, Revive, Deform, StealAttr, Plunder,
                    DestroyEquipment, PlayAnimation, MainDamage, ChangeDmgShield, Scale, AddSkill, DispelBuff, BeatUp,
                    BeatBack, Teleport, Dash, CreateCarrier)

enum class SkillTargetPickerType {
    None = 0,
    Sender = 1,
    Receiver = 2,
    Master = 3,
    // Values jump from 3 to 10 and from 11 to 20, so they are no use as array indexes or loop
    // bounds.
    AliveUnit = 10,
    DeadUnit = 11,
    Coord = 20
};
BOOST_DESCRIBE_ENUM(SkillTargetPickerType, None, Sender, Receiver, Master, AliveUnit, DeadUnit, Coord)

enum class SkillTargetFilterType {
    None = 0,
    DistanceCompare = 100,
    DistanceMin = 198,
    DistanceMax = 199,
    Random = 200,
    Splash = 300,
    // Not the number of SkillConditionType's AttrCompare, which is 9; the two belong to different
    // tables.
    AttrCompare = 1000,
    AttrMin = 1098,
    AttrMax = 1099,
    CheckBuffID = 1100,
    CheckBuffType = 1101,
    CheckMark = 1200,
    HasEmptySurroundingSpace = 1300,
    EmptyCoord = 2000
};
BOOST_DESCRIBE_ENUM(SkillTargetFilterType, None, DistanceCompare, DistanceMin, DistanceMax, Random, Splash, AttrCompare,
                    AttrMin, AttrMax, CheckBuffID, CheckBuffType, CheckMark, HasEmptySurroundingSpace, EmptyCoord)

enum class CompareType {
    // Shared by skill conditions and target filters, which both set it beside a ReferenceVal, so a
    // change here reaches both.
    None = 0,
    Equal = 1,
    NotEqual = 2,
    Bigger = 3,
    NotBigger = 4,
    Smaller = 5,
    NotSmaller = 6,
    ExactDivision = 7
};

enum class BuffFirstType { None = 0, Positive = 1, Negative = 2, Shield = 3 };

// Cure, Dizzy and DamageShield divided by 1000 give 1, 2 and 3, the values of BuffFirstType, but a
// buff row states both types in columns of their own.
enum class BuffSecondType { None = 0, Cure = 1000, Dizzy = 2000, DamageShield = 3000 };

enum class BuffLogicType { None = 0, Common = 1 };

enum class BuffOverlapType { None = 0, AddTime = 1, AddValue = 2, AddBoth = 3, NumLimit = 4, Replace = 5 };

// Buffs and channelled releases both carry lists of these marks, so one unit may come under
// several at once.
enum class MarkType {
    None = 0,
    Unselectable = 1,
    NoAny = 2,
    NoMove = 3,
    NoAction = 4,
    NoNormalAttack = 5,
    NoActiveAttack = 6,
    PhysicalImmune = 7,
    MagicalImmune = 8,
    Confuse = 9,
    Petrify = 10,
    ControlImmune = 11
};
BOOST_DESCRIBE_ENUM(MarkType, None, Unselectable, NoAny, NoMove, NoAction, NoNormalAttack, NoActiveAttack,
                    PhysicalImmune, MagicalImmune, Confuse, Petrify, ControlImmune)

}  // namespace threefold
