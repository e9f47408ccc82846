#pragma once

#include <boost/describe/enum.hpp>

// The member names of these enumerations are what analytics and remote configuration see: renaming one changes a key.
namespace threefold {

// Where a rewarded video is offered. Mapped by name to KWRVPositionName.
BOOST_DEFINE_ENUM_CLASS(SDKRVPos, RV_Change, RV_UpgradeChange, RV_LevelShopCoins, RV_Revive, RV_DoubleGems, RV_HomeGems,
                        RV_ChangeBless, RV_SummonHero, RV_SummonTreasure, RV_SpeedUpTime, RV_ChangeShop,
                        RV_UpgradeTreasure, RV_DailyReward, RV_DailyNext, RV_ChangeEquipment, RV_EndlessTicket,
                        RV_UnlockAwake, RV_RecastLock, RV_ShopGems)

// Where an interstitial is asked for. Mapped by name to KWIVPositionName.
BOOST_DEFINE_ENUM_CLASS(SDKIVPos, IV_Success, IV_Fail, IV_Change)

// Selects an interstitial's pacing rule. Mapped by name to KWIVADType.
enum class SDKIVType { Null = -1, IV1, IV2, IV3, IV4, IV5, IV6, IV7, IV8 };
BOOST_DESCRIBE_ENUM(SDKIVType, Null, IV1, IV2, IV3, IV4, IV5, IV6, IV7, IV8)

BOOST_DEFINE_ENUM_CLASS(SDKLevelEvent, Level_Enter, Level_Start, Level_Success, Level_Fail, Level_Back)

BOOST_DEFINE_ENUM_CLASS(SDKSuperPropertyName, Hero_Level, Finish_Level_Num, Gems_Num, CoinsNum)

BOOST_DEFINE_ENUM_CLASS(SDKUserPropertyName, Game_User_Id, Current_Gems, Role_Level, Finish_Level_Num, Hero_Unlock_Num,
                        Treasure_Unlock_Num, Hero_Summon_Times, Treasure_Summon_Times)

BOOST_DEFINE_ENUM_CLASS(SDKEventName, Loading_Start, Loading_End, App_Version, Guide, Gems_Cost, Gems_Get, Hero_Show,
                        Hero_Click, Hero_Success, Hero_Level, Treasure_Show, Treasure_Click, Treasure_Unlock,
                        Treasure_AddAD, Treasure_AddStar, Bless_Show, Bless_Change, Bless_Select, Unit_Show,
                        Unit_Change, Unit_Select, Unit_UpgradeShow, Unit_UpgradeChange, Equipment_Show,
                        Equipment_Change, Equipment_Select, Share_Click, Share_Enter, Delete_Account_Page,
                        Click_Delete_Account, Cancel_Delete_Account, Delete_Account_Success, Delete_Account_Fail,
                        GameLogin_Fail)

BOOST_DEFINE_ENUM_CLASS(SDKRemoteKey, TestVer, IsIAPOn, InMaintenance, MaintenanceInfo, UpdateInfo)

}  // namespace threefold
