#pragma once

#include <boost/describe/class.hpp>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "data/tables/AccountTables.h"
#include "data/tables/BonusTables.h"
#include "data/tables/EconomyTables.h"
#include "data/tables/LevelTables.h"
#include "schema/game.pb.h"
#include "standin/server/Stored.h"

namespace threefold::standin {

// A mail or a notice. Here and below, items are listed flat: id, count, id, count.
struct Letter {
    std::string Title, Body;
    IntList Items;
};
BOOST_DESCRIBE_STRUCT(Letter, (), (Title, Body, Items))

struct DrawRules {
    int OnePrice = 0, TenPrice = 0, AdsPerDay = 0, GuideFragments = 0;
};
BOOST_DESCRIBE_STRUCT(DrawRules, (), (OnePrice, TenPrice, AdsPerDay, GuideFragments))

struct EndlessRules {
    // What opens the challenge, the videos a day that give a ticket and what a run's end pays are the game's
    // (EndlessChallengeRules).
    int FreeEntriesPerDay = 0;
    Letter DailyMail, WeeklyMail;  // {0} in the body is the rank
};
BOOST_DESCRIBE_STRUCT(EndlessRules, (), (FreeEntriesPerDay, DailyMail, WeeklyMail))

struct CardRules {
    int Days = 0;
    IntList DailyItems;
};
BOOST_DESCRIBE_STRUCT(CardRules, (), (Days, DailyItems))

// What only the server knows: standin/Server.json.
struct ServerRules {
    Stored<game::S2CUserBaseResp> NewAccount;
    DrawRules Draws;
    int RerollsPerAd = 0;
    EndlessRules Endless;
    CardRules SilverCard, GoldCard;
    IntList NoAdGoods;  // the TableMall ids that remove the adverts
    Letter WelcomeMail;
    std::vector<Letter> Notices;
    std::map<std::string, IntList> GiftCodes;  // in upper case
    std::vector<std::string> SensitiveWords;
};
BOOST_DESCRIBE_STRUCT(ServerRules, (),
                      (NewAccount, Draws, RerollsPerAd, Endless, SilverCard, GoldCard, NoAdGoods, WelcomeMail, Notices,
                       GiftCodes, SensitiveWords))

struct CommunityReward {
    RewardType RwdType{};
    int Reward = 0;
};
BOOST_DESCRIBE_STRUCT(CommunityReward, (), (RwdType, Reward))

// The values of the game's, the tutorial's and the SDK's settings on which client and server must agree.
struct SharedSettings {
    int TreasureFullCount = 0, ADSpeedUpCount = 0, ShareDiamond = 0, DailyDiamond = 0;
    float TreasureStarAddition = 0;  // what each star adds to a treasure's figures, as a part of them
    std::vector<CommunityReward> CircleTaskList;
    bool EnableGuide = true;
    IntList GuideTreasureList, GuideHeroFragmentList;
    IntList SlotUnlockChapters;  // the chapters passed that open each treasure slot
    std::string CipherKey, SignSalt;
    // The stand-in store's, with which it signs the receipts that the back end verifies.
    std::string StoreKey;
};
BOOST_DESCRIBE_STRUCT(SharedSettings, (),
                      (TreasureFullCount, ADSpeedUpCount, ShareDiamond, DailyDiamond, TreasureStarAddition,
                       CircleTaskList, EnableGuide, GuideTreasureList, GuideHeroFragmentList, SlotUnlockChapters,
                       CipherKey, SignSalt, StoreKey))

inline bool IsFreeOnceADay(const DataMall& goods) {
    constexpr int FREE_MONEY_TYPE = 2;
    return goods.MoneyType == FREE_MONEY_TYPE;
}

inline bool IsSoldForMoney(const DataMall& goods) {
    constexpr int REAL_MONEY_TYPE = 1;
    return goods.MoneyType == REAL_MONEY_TYPE;
}

// Everything that the server reads from the content folder, as a copy of its own.
struct ServerContent {
    // Throws, naming the file, when one is missing or malformed.
    static ServerContent Load(const std::filesystem::path& contentFolder);

    // The number of levels of a run through the chapter.
    int LevelCount(int chapterId) const;

    ServerRules Rules;
    SharedSettings Settings;

    TableAffix Affixes;
    TableChapter Chapters;
    TableEndlessReward EndlessRewards;
    TableEquipment Equipment;
    TableGlobal Globals;
    TableHero Heroes;
    TableLevel Levels;
    TableMall Mall;
    TableReward Rewards;
    TableSign SignDays;
    TableTask Tasks;
    TableTaskActivation Chests;
    TableTreasure Treasures;
};

}  // namespace threefold::standin
