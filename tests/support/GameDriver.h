#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "standin/server/StandInServer.h"
#include "support/driver/Driver.h"

namespace threefold {

// The whole game as ./run starts it, with the stand-in server on a loopback port. The server works between the
// frames instead of on a thread, and shares the driver's calendar.
//
//     GameDriver game;                    // a new player, at the launcher
//     game.SkipToHome({.PassedChapters = 5, .Diamonds = 9000});
//     game.Tap("Btn@Settings");
class GameDriver : public Driver {
public:
    // What an account has behind it.
    struct Progress {
        int PassedChapters = 0;
        int Diamonds = 0;
        bool TutorialsDone = true;
    };

    // The overrides are settings values, as after --set.
    explicit GameDriver(std::vector<std::string> overrides = {}, AppOptions options = {});
    ~GameDriver();

    standin::StandInServer& Server() { return *mServer; }
    // The signed-in player's name on the server.
    std::string AccountName() const;

    // Quits the game and the server, and starts both again at the launcher; with `whileStopped`, called with the
    // server's folder before they start.
    void Restart(const std::function<void(const std::filesystem::path&)>& whileStopped = nullptr);
    // Quits the server alone and starts it again on its folder and port, as one that runs apart would be, while the
    // game goes on.
    void RestartServer();
    // Quits the server alone, as a dead one would be, until RestartServer.
    void StopServer();
    // Where the server keeps its store.
    std::filesystem::path ServerFolder();
    // Until a scene has loaded and is uncovered, with the home screen or the battle screen open.
    void WaitForHome();
    void WaitForBattle();
    // Signs in, gives the account that progress and whatever `edit` adds, and starts again into the home screen.
    void SkipToHome(const Progress& progress, const std::function<void(standin::Account&)>& edit = nullptr);

    // Sits through the rewarded video that a tap has asked for, until its reward has come.
    void WatchVideo();

private:
    void Start();
    void StartServer();
    void WaitForScreen(std::string_view panel);

    std::unique_ptr<standin::StandInServer> mServer;
};

}  // namespace threefold
