/*
 * Names the attributes that table rows refer to by number, and describes them to Boost.Describe so
 * that code can list them or turn them into names. Columns such as DataHero::AttrIDs hold these
 * values directly, while DataBless::AttrIDs and DataAffix::AttrID stay plain integers because they
 * can also hold other things. The enum and the description below it are two separate lists that
 * must be changed together.
 */
#pragma once

#include <boost/describe/enum.hpp>

namespace threefold {

// The attributes of a battle unit, by the numbers that the tables use.
enum class AttrName {
    // The numbers are a contract with the table data, so changing one gives existing rows another
    // meaning. Counting starts at 1, so a value-initialized AttrName, which is 0, equals no
    // enumerator.
    AtkRange = 1,
    MoveSpeed = 2,
    AtkSpeed = 3,
    // MaxHP is an ordinary attribute, unlike CurHP at 1001, which belongs to the read-only group.
    MaxHP = 4,
    MaxMP = 5,
    HPRecover = 6,
    MPRecover = 7,
    InitialMP = 8,

    // Flat amounts.
    PhysicalAttack = 100,
    MagicalAttack = 101,
    PhysicalDefense = 102,
    MagicalDefense = 103,
    // From here to 111, each flat amount has its percentage or rating 96 higher, in the same
    // order: 104 goes with 200, and 111 with 207.
    PhysicalDfsIgnore = 104,
    MagicalDfsIgnore = 105,
    // Similar words tell the two forms apart: Accretion and Deduction are flat, while Addition and
    // Reduction are their counterparts in the 200s.
    PhysicalDmgAccretion = 106,
    MagicalDmgAccretion = 107,
    DamageAccretion = 108,
    PhysicalDmgDeduction = 109,
    MagicalDmgDeduction = 110,
    DamageDeduction = 111,
    // The pairing ends before this one: 112 + 96 is 208, which is PhysicalLifeSteal.
    SkillStopCount = 112,

    // Percentages and ratings.
    PhysicalDfsPenetration = 200,
    MagicalDfsPenetration = 201,
    PhysicalDmgAddition = 202,
    MagicalDmgAddition = 203,
    DamageAddition = 204,
    PhysicalDmgReduction = 205,
    MagicalDmgReduction = 206,
    DamageReduction = 207,
    PhysicalLifeSteal = 208,
    MagicalLifeSteal = 209,
    PhysicalAntiDmg = 210,
    MagicalAntiDmg = 211,
    CriticalDmgAddition = 212,
    CriticalChance = 213,
    CriticalDmgReduction = 214,
    Accuracy = 215,
    Dodge = 216,
    CDReduction = 217,
    HealingEffect = 218,

    // Derived from the others or from the unit, and read-only.
    CurHP = 1001,
    // The three HP values repeat for MP in the same order, three numbers on: LackHP is 1002 and
    // LackMP 1005.
    LackHP = 1002,
    RatioHP = 1003,
    CurMP = 1004,
    LackMP = 1005,
    RatioMP = 1006,
    PhysicalDmgShield = 1007,
    MagicalDmgShield = 1008,
    DamageShield = 1009,
    // Read-only as well, so it is no substitute for PhysicalAttack or MagicalAttack where a row
    // adds to an attribute.
    MainAttack = 2001,
    ID = 9001,
    Race = 9002,
    Level = 9003,
    Summoned = 9004,
    // A new attribute also needs an entry in the description below. Without one it still compiles,
    // but code that walks the described enumerators does not see it. The numbers have wide gaps,
    // so they are not positions in that list: PhysicalAttack is the ninth entry, yet its number is
    // 100.
    DeathTime = 9005,
};

// The short form of the description takes no more than 52 members.
// clang-format off
BOOST_DESCRIBE_ENUM_BEGIN(AttrName)
    BOOST_DESCRIBE_ENUM_ENTRY(AttrName, AtkRange)
    BOOST_DESCRIBE_ENUM_ENTRY(AttrName, MoveSpeed)
    BOOST_DESCRIBE_ENUM_ENTRY(AttrName, AtkSpeed)
    BOOST_DESCRIBE_ENUM_ENTRY(AttrName, MaxHP)
    BOOST_DESCRIBE_ENUM_ENTRY(AttrName, MaxMP)
    BOOST_DESCRIBE_ENUM_ENTRY(AttrName, HPRecover)
    BOOST_DESCRIBE_ENUM_ENTRY(AttrName, MPRecover)
    BOOST_DESCRIBE_ENUM_ENTRY(AttrName, InitialMP)
    BOOST_DESCRIBE_ENUM_ENTRY(AttrName, PhysicalAttack)
    BOOST_DESCRIBE_ENUM_ENTRY(AttrName, MagicalAttack)
    BOOST_DESCRIBE_ENUM_ENTRY(AttrName, PhysicalDefense)
    BOOST_DESCRIBE_ENUM_ENTRY(AttrName, MagicalDefense)
    BOOST_DESCRIBE_ENUM_ENTRY(AttrName, PhysicalDfsIgnore)
    BOOST_DESCRIBE_ENUM_ENTRY(AttrName, MagicalDfsIgnore)
    BOOST_DESCRIBE_ENUM_ENTRY(AttrName, PhysicalDmgAccretion)
    BOOST_DESCRIBE_ENUM_ENTRY(AttrName, MagicalDmgAccretion)
    BOOST_DESCRIBE_ENUM_ENTRY(AttrName, DamageAccretion)
    BOOST_DESCRIBE_ENUM_ENTRY(AttrName, PhysicalDmgDeduction)
    BOOST_DESCRIBE_ENUM_ENTRY(AttrName, MagicalDmgDeduction)
    BOOST_DESCRIBE_ENUM_ENTRY(AttrName, DamageDeduction)
    BOOST_DESCRIBE_ENUM_ENTRY(AttrName, SkillStopCount)
    BOOST_DESCRIBE_ENUM_ENTRY(AttrName, PhysicalDfsPenetration)
    BOOST_DESCRIBE_ENUM_ENTRY(AttrName, MagicalDfsPenetration)
    BOOST_DESCRIBE_ENUM_ENTRY(AttrName, PhysicalDmgAddition)
    BOOST_DESCRIBE_ENUM_ENTRY(AttrName, MagicalDmgAddition)
    BOOST_DESCRIBE_ENUM_ENTRY(AttrName, DamageAddition)
    BOOST_DESCRIBE_ENUM_ENTRY(AttrName, PhysicalDmgReduction)
    BOOST_DESCRIBE_ENUM_ENTRY(AttrName, MagicalDmgReduction)
    BOOST_DESCRIBE_ENUM_ENTRY(AttrName, DamageReduction)
    BOOST_DESCRIBE_ENUM_ENTRY(AttrName, PhysicalLifeSteal)
    BOOST_DESCRIBE_ENUM_ENTRY(AttrName, MagicalLifeSteal)
    BOOST_DESCRIBE_ENUM_ENTRY(AttrName, PhysicalAntiDmg)
    BOOST_DESCRIBE_ENUM_ENTRY(AttrName, MagicalAntiDmg)
    BOOST_DESCRIBE_ENUM_ENTRY(AttrName, CriticalDmgAddition)
    BOOST_DESCRIBE_ENUM_ENTRY(AttrName, CriticalChance)
    BOOST_DESCRIBE_ENUM_ENTRY(AttrName, CriticalDmgReduction)
    BOOST_DESCRIBE_ENUM_ENTRY(AttrName, Accuracy)
    BOOST_DESCRIBE_ENUM_ENTRY(AttrName, Dodge)
    BOOST_DESCRIBE_ENUM_ENTRY(AttrName, CDReduction)
    BOOST_DESCRIBE_ENUM_ENTRY(AttrName, HealingEffect)
    BOOST_DESCRIBE_ENUM_ENTRY(AttrName, CurHP)
    BOOST_DESCRIBE_ENUM_ENTRY(AttrName, LackHP)
    BOOST_DESCRIBE_ENUM_ENTRY(AttrName, RatioHP)
    BOOST_DESCRIBE_ENUM_ENTRY(AttrName, CurMP)
    BOOST_DESCRIBE_ENUM_ENTRY(AttrName, LackMP)
    BOOST_DESCRIBE_ENUM_ENTRY(AttrName, RatioMP)
    BOOST_DESCRIBE_ENUM_ENTRY(AttrName, PhysicalDmgShield)
    BOOST_DESCRIBE_ENUM_ENTRY(AttrName, MagicalDmgShield)
    BOOST_DESCRIBE_ENUM_ENTRY(AttrName, DamageShield)
    BOOST_DESCRIBE_ENUM_ENTRY(AttrName, MainAttack)
    BOOST_DESCRIBE_ENUM_ENTRY(AttrName, ID)
    BOOST_DESCRIBE_ENUM_ENTRY(AttrName, Race)
    BOOST_DESCRIBE_ENUM_ENTRY(AttrName, Level)
    BOOST_DESCRIBE_ENUM_ENTRY(AttrName, Summoned)
    BOOST_DESCRIBE_ENUM_ENTRY(AttrName, DeathTime)
BOOST_DESCRIBE_ENUM_END(AttrName)
// clang-format on

}  // namespace threefold
