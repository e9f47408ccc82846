#pragma once

#include <boost/describe/enum.hpp>

namespace threefold {

// The sounds that code plays. A member's name is that of its pack in AudioSettings.json; "BGM" marks music.
BOOST_DEFINE_ENUM_CLASS(AudioClipType, None, BGMGameCommon, BGMGameShop, BGMHome, SEChooseOneFromThree, SEClick,
                        SEEquipmentPanel, SEFail, SEFlyingCoins, SEFlyingGems, SEGetCoin, SEGetGem, SEMergeUnit,
                        SEPassingLevels, SEShopBuy, SEShopSell, SEStartWar, SEUnitPanel, SEUnloadEquipment,
                        SEWearEquipment, SEWin, MetalHardBash, MetalHardChop, MetalMediumChop, MetalMediumCut,
                        RestoreLife, UnitPut, WoodHardBash, WoodMediumBash, Arcane, Bloodthirsty, Bomb, FrostNova, Gold,
                        Gun, GunFire, Light, Roar, Throw, Transfiguration, WarTramples, Wolf)

}  // namespace threefold
