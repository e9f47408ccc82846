/*
 * Names the id and kind numbers that tables and game rules share. Some values are ids themselves,
 * as in HeroType, and some enumerations are table column types, such as LevelType and
 * TaskCondition, so a changed number can change what existing data means. Most enumerations are
 * followed by a Boost.Describe list that lets code walk their names and values; the list is kept
 * by hand, so a new enumerator goes in both places. ItemTypeOf sorts an item id into its ItemType.
 */
#pragma once

#include <boost/describe/enum.hpp>

namespace threefold {

// A hero's id is its HeroType.
enum class HeroType {
    None = 0,
    Hero400001 = 400001,
    Hero400002 = 400002,
    Hero400003 = 400003,
    Hero400004 = 400004,
    Hero400005 = 400005,
    Hero400006 = 400006
};
BOOST_DESCRIBE_ENUM(HeroType, None, Hero400001, Hero400002, Hero400003, Hero400004, Hero400005, Hero400006)

enum class BlessType {
    None = 0,
    ChangeAttr = 1,
    UpgradeUnit = 2,
    GetUnit = 3,
    GetEquipment = 4,
    AddGrade = 5,
    GetExp = 6,
    GetCoin = 7,
    AddSkill = 8
};
BOOST_DESCRIBE_ENUM(BlessType, None, ChangeAttr, UpgradeUnit, GetUnit, GetEquipment, AddGrade, GetExp, GetCoin,
                    AddSkill)

// When a blessing is applied; GetVal never is, only its value is read.
enum class BlessEffectType { None = 0, AtOnce = 1, BeforeBattle = 2, GetVal = 3 };

enum class EquipmentType { None = 0, Physical = 1, Magical = 2, Common = 3 };
BOOST_DESCRIBE_ENUM(EquipmentType, None, Physical, Magical, Common)

enum class LevelType { None = 0, Normal = 1, Elite = 2, Boss = 3, Shop = 4 };
BOOST_DESCRIBE_ENUM(LevelType, None, Normal, Elite, Boss, Shop)

// The small values are item ids themselves; Treasure and HeroFragment each start a range of ids.
enum class ItemType {
    None = 0,
    Diamond = 101,
    UnitRefresh = 102,
    BlessRefresh = 103,
    ShopRefresh = 104,
    SpeedUp = 105,
    Gift = 106,
    EquipmentRefresh = 107,
    EndlessTicket = 108,
    RecastStone = 109,
    RecastLock = 110,
    Treasure = 300000,
    HeroFragment = 400000
};
BOOST_DESCRIBE_ENUM(ItemType, None, Diamond, UnitRefresh, BlessRefresh, ShopRefresh, SpeedUp, Gift, EquipmentRefresh,
                    EndlessTicket, RecastStone, RecastLock, Treasure, HeroFragment)

constexpr ItemType ItemTypeOf(int itemID) {
    constexpr int ID_CHECK = 100000;
    // A small id is cast as it is, without a check: 108 gives EndlessTicket, but 150 gives a value
    // equal to no enumerator, so a switch on the result needs a default.
    if (itemID < ID_CHECK) return static_cast<ItemType>(itemID);
    // Integer division drops the last five digits: 300012 / 100000 is 3, and 3 * 100000 is 300000,
    // which is Treasure.
    const auto range = static_cast<ItemType>(itemID / ID_CHECK * ID_CHECK);
    // 200001 rounds down to 200000, which is neither range, and gives None.
    return range == ItemType::Treasure || range == ItemType::HeroFragment ? range : ItemType::None;
}

// The 100s are one-time social rewards, the 200s consumables that the server grants and spends.
enum class RewardType {
    Share = 100,
    WXPublish = 101,
    WXAdmire = 102,
    Daily = 103,
    BDSideBar = 104,
    BDAddDesktop = 105,
    // These names have other numbers in ItemType: UnitRefresh is 102 there, and 102 here is
    // WXAdmire. Convert by name, not by cast.
    UnitRefresh = 200,
    SpeedUp = 201,
    BlessRefresh = 202,
    ShopRefresh = 203,
    EquipmentRefresh = 204,
    EndlessTicket = 205,
    RecastLock = 206
};
BOOST_DESCRIBE_ENUM(RewardType, Share, WXPublish, WXAdmire, Daily, BDSideBar, BDAddDesktop, UnitRefresh, SpeedUp,
                    BlessRefresh, ShopRefresh, EquipmentRefresh, EndlessTicket, RecastLock)

enum class CommodityType {
    // A zero-initialised CommodityType is not None, since None is -1 and no enumerator is 0.
    None = -1,
    ResourceShop = 1,
    FirstInvest = 2,
    SilverMonthlyCard = 3,
    GoldMonthlyCard = 4,
    GamePass = 5,
    GamePassLevel = 6
};
BOOST_DESCRIBE_ENUM(CommodityType, None, ResourceShop, FirstInvest, SilverMonthlyCard, GoldMonthlyCard, GamePass,
                    GamePassLevel)

// The event that advances a daily task.
enum class TaskCondition {
    None = 0,
    ConsumeDiamond = 1,
    DrawHero = 2,
    DrawTreasure = 3,
    WatchAds = 4,
    PassChapter = 5,
    PassWithHero = 6,
    PassWithTreasure = 7,
    PassWithUnit = 8,
    MergeUnit = 9,
    SummonUnit = 10,
    PassWithEquipment = 11
};

}  // namespace threefold
