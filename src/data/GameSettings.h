#pragma once

#include <string>
#include <vector>

#include "data/tables/GameEnums.h"
#include "framework/kernel/BQGame.h"

namespace threefold {

// Further channels have the numbers 3, 4, 5, 7 and 8.
enum class ReleaseChannelEnum { WX_GAME = 1, DY_GAME = 2, KS_GAME = 6 };

// One message that the share button can send.
struct ShareContent {
    std::string Title;
    std::string ImageURL;
    std::string Content;
};
BOOST_DESCRIBE_STRUCT(ShareContent, (), (Title, ImageURL, Content))

// One community task of the home screen.
struct CircleTaskData {
    RewardType RwdType{};
    int TaskType = 0;
    std::string TaskName;
    int NeedCount = 0;
    int Reward = 0;  // Diamonds.

    // The key of the player's counter for this task.
    int NoteKey() const { return TaskType + static_cast<int>(RwdType) * 1000; }
};
BOOST_DESCRIBE_STRUCT(CircleTaskData, (), (RwdType, TaskType, TaskName, NeedCount, Reward))

// The build's switches and addresses, and the numbers that belong to no table.
struct GameSettings {
    bool IsDebug = false;
    bool IsLocalTest = false;  // No server: every request is answered on the device.
    bool IsFakeIAP = false;    // Purchases are delivered without the store.
    std::string SpecifiedAccount;
    std::string AppID;
    std::string AppVersion;
    ReleaseChannelEnum ReleaseChannel = ReleaseChannelEnum::WX_GAME;
    std::string FormalServerUrl;
    std::string TestServerUrl;
    int MapCount = 0;  // The backgrounds run from BG001 to this number.
    int ADRefreshCount = 0;
    int ADSpeedUpCount = 0;
    int TreasureFullCount = 0;  // Draws from one guaranteed rare treasure to the next.
    float TreasureStarAddition = 0;
    int NEUnlockChapter = 0;              // Passed chapters from which the races above 3 are offered.
    std::vector<int> SlotUnlockChapters;  // Passed chapters that open each treasure slot.
    int ShareDiamond = 0;
    int DailyDiamond = 0;
    std::vector<ShareContent> ShareList;
    std::vector<CircleTaskData> CircleTaskList;

    // A debug build, or the version that the remote configuration names as under test.
    bool IsTestVer() const;
    bool IsIAPOn() const;
};
BOOST_DESCRIBE_STRUCT(GameSettings, (),
                      (IsDebug, IsLocalTest, IsFakeIAP, SpecifiedAccount, AppID, AppVersion, ReleaseChannel,
                       FormalServerUrl, TestServerUrl, MapCount, ADRefreshCount, ADSpeedUpCount, TreasureFullCount,
                       TreasureStarAddition, NEUnlockChapter, SlotUnlockChapters, ShareDiamond, DailyDiamond, ShareList,
                       CircleTaskList))

}  // namespace threefold
