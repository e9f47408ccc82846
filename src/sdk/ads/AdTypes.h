#pragma once

#include <boost/describe/enum.hpp>

namespace threefold {

BOOST_DEFINE_ENUM_CLASS(ADType, Banner, Intersitital, Reward, Native)

// The source chosen for a show.
BOOST_DEFINE_ENUM_CLASS(KWRevenueAdsType, Topon, MaxSpare, Max, H5, Null)

// The member name is the remote value of "Mode_Switch".
BOOST_DEFINE_ENUM_CLASS(KWArraignmentModeType, Online, Review)

// The member name is the position text of a rewarded video's events.
BOOST_DEFINE_ENUM_CLASS(KWRVPositionName, RV_Change, RV_UpgradeChange, RV_LevelShopCoins, RV_Revive, RV_DoubleGems,
                        RV_HomeGems, RV_ChangeBless, RV_SummonHero, RV_SummonTreasure, RV_SpeedUpTime, RV_ChangeShop,
                        RV_UpgradeTreasure, RV_DailyReward, RV_DailyNext, RV_ChangeEquipment, RV_EndlessTicket,
                        RV_UnlockAwake, RV_RecastLock, RV_ShopGems)

BOOST_DEFINE_ENUM_CLASS(KWIVPositionName, IV_Success, IV_Fail, IV_Change)

// The value is the index of the pacing rule, the name the suffix of the stored pacing keys.
enum class KWIVADType { Null = -1, IV1, IV2, IV3, IV4, IV5, IV6, IV7, IV8 };
BOOST_DESCRIBE_ENUM(KWIVADType, Null, IV1, IV2, IV3, IV4, IV5, IV6, IV7, IV8)

enum class BannerPosition {
    TopLeft,
    TopCenter,
    TopRight,
    CenterLeft,
    Centered,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight,
};

}  // namespace threefold
