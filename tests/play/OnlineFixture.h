#pragma once

#include <gmock/gmock.h>

#include <map>

#include "data/PlayerData.h"
#include "engine/canvas/Text.h"
#include "framework/services/UIManager.h"
#include "standin/server/Account.h"
#include "support/GameDriver.h"

namespace threefold {

// A player on the home screen, and the moves that the online and shop screens have in common.
class OnlineFixture : public testing::Test {
protected:
    // Counts by item id, without the zeros.
    using Items = std::map<int, int>;
    static constexpr int DIAMONDS = 101, REROLLS = 102, SPEED_UPS = 105, STONES = 109, LOCKS = 110;

    void Start(const std::function<void(standin::Account&)>& edit = nullptr) {
        game.SkipToHome({.PassedChapters = 1}, edit);
        Settle();
        mCounted = Belongings();
    }

    void Restart() {
        game.Restart();
        game.WaitForHome();
        Settle();
    }

    void NextDay() {
        game.SkipCalendar(std::chrono::hours(24));
        Restart();
    }

    // Taps the home button of that name.
    void Open(const std::string& button, const std::string& panel) {
        game.Tap("UIPanelMain/" + button);
        game.WaitFor(panel, 5);
        game.Wait(0.5f);
    }

    void Close(const std::string& panel) {
        game.Tap(panel + "/Btn@Close");
        ASSERT_TRUE(game.WaitUntil([&] { return !game.Find(panel); }, 2));
        game.Wait(0.2f);
    }

    // Taps, and gives the server time to answer.
    void Tap(std::string_view path) {
        game.Tap(path);
        game.Wait(0.5f);
    }

    // What the player has gained since the last call, with any reward popup dismissed.
    Items Gains() {
        if (game.Find("UIPanelReward")) Tap("UIPanelReward/Btn@OK");
        Items gains = Belongings();
        for (const auto& [id, count] : std::exchange(mCounted, gains)) gains[id] -= count;
        std::erase_if(gains, [](const auto& entry) { return entry.second == 0; });
        return gains;
    }

    std::string TextAt(std::string_view path) { return game.Get<Text>(path)->GetText(); }
    bool Shows(std::string_view path) { return static_cast<bool>(game.Find(path)); }

    GameDriver game{{"DeviceSettings.AdSeconds=1"}};

private:
    static Items Belongings() {
        PlayerData& player = PlayerData::Instance();
        Items items = player.HeroFragmentDic();
        items.insert({{DIAMONDS, player.Diamond()},
                      {REROLLS, player.ChangeUnitChance()},
                      {SPEED_UPS, player.SpeedUpCount()},
                      {STONES, player.RecastStoneCount()},
                      {LOCKS, player.RecastLockCount()}});
        return items;
    }

    void Settle() {
        game.Wait(1);
        if (Shows("UIPanelNotice")) Close("UIPanelNotice");
    }

    Items mCounted;
};

}  // namespace threefold
