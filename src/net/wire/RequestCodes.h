#pragma once

// The numbers by which the messages that serve several operations tell them apart, mostly in their typ fields.
namespace threefold {

enum class CoinOpType {
    None = 0,
    LevelGet = 100,
    ShopGet = 101,
    SellUnit = 102,
    SellEquipment = 103,
    BuyUnit = 200,
    BuyEquipment = 201
};

enum class TaskType {
    WatchAds = 400,
    MergeUnit = 401,
    SummonUnit = 402,
    PassWithHero = 410,
    PassWithTreasure = 411,
    PassWithUnit = 412,
    PassWithEquipment = 413,
};

enum class HeroFragmentBuyType { AD = 0, One = 1, Ten = 2 };
enum class TreasureBuyType { AD = 3, One = 4, Ten = 5 };
enum class SignInRewardGetType { Normal = 1, Double = 2, Again = 3 };
enum class TaskRewardKind { DailyTask = 2, ActivityChest = 4 };
enum class RankType { Level = 0, Treasure = 1, Max = 2 };
enum class EndlessStartKind { FreeEntry = 1, Ticket = 2, Continue = 4 };
enum class EndlessEndKind { LevelWon = 0, Final = 3, DoubleReward = 5 };
enum class RecastChoice { KeepNew = 0, KeepOld = 1 };
enum class RunKind { Chapter = 0, Endless = 1 };
enum class LevelReport { Won = 0, Lost = 1, DoubleReward = 3 };
enum class CoinChange { Gain = 0, Spend = 1 };
enum class ComposeKind { MergeHero = 0, UpgradeHero = 1, TreasureStar = 2, TreasureAd = 3 };
enum class WearKind { Slot = 0, Scheme = 1 };
enum class NoteChange { Add = 1, Set = 2 };
enum class AppearanceKind { Head = 6, HeadUrl = 8 };

// The typ of a C2SWarCnt is a RewardType to claim, a RewardType plus TOOL_OFFSET to use, or a TaskType.
struct CounterTyp {
    static constexpr int FIRST_REWARD = 100;
    static constexpr int FIRST_TOOL = 300;
    static constexpr int FIRST_TASK = 400;
    static constexpr int TOOL_OFFSET = 100;
};

}  // namespace threefold
