/*
 * Runs the game and its server together in one process, with the server doing its work between the
 * game's frames. Start brings up the server first, because the game is started with its URL, and a
 * frame service then polls the server through a pointer that StartServer sets. The waits run
 * frames until a screen is open, so they also carry the exchange between the two.
 */
#include "support/GameDriver.h"

#include <stdexcept>

#include "app/Startup.h"
#include "data/PlayerData.h"
#include "engine/app/FrameService.h"
#include "engine/core/Format.h"
#include "framework/services/SceneManager.h"
#include "standin/server/Account.h"

namespace threefold {
namespace {

class ServerTurn : public FrameService {
public:
    standin::StandInServer* Server = nullptr;

private:
    void Step() override {
        if (Server) Server->Poll();
    }
};

// Replaces any overrides that the options already hold, even when the list is empty.
AppOptions WithOverrides(AppOptions options, std::vector<std::string> overrides) {
    options.Overrides = std::move(overrides);
    return options;
}

}  // namespace

GameDriver::GameDriver(std::vector<std::string> overrides, AppOptions options)
    : Driver(WithOverrides(std::move(options), std::move(overrides))) {
    Start();
}

GameDriver::~GameDriver() = default;

std::string GameDriver::AccountName() const {
    return PlayerData::Instance().Account();
}

void GameDriver::Restart(const std::function<void(const std::filesystem::path&)>& whileStopped) {
    Driver::Restart();
    // The server hears the game's last words before it goes too.
    mServer->Poll();
    mServer.reset();
    if (whileStopped) whileStopped(ServerFolder());
    Start();
}

std::filesystem::path GameDriver::ServerFolder() {
    return App().DataFolder() / "standin";
}

void GameDriver::RestartServer() {
    StopServer();
    StartServer();
}

void GameDriver::StopServer() {
    // Cleared before the server is destroyed, so that no later frame polls a dead one.
    Singleton<ServerTurn>().Server = nullptr;
    mServer.reset();
}

void GameDriver::WatchVideo() {
    Tap(WaitFor("TestAdvert/Btn@Continue"));
    Wait(1.5f);
}

void GameDriver::WaitForHome() {
    WaitForScreen("UIPanelMain");
}

void GameDriver::WaitForBattle() {
    WaitForScreen("UIPanelBattle");
}

void GameDriver::SkipToHome(const Progress& progress, const std::function<void(standin::Account&)>& edit) {
    // A player may land in a battle or at home; either will do, as the run is dropped below.
    if (!WaitUntil([this] { return Find("UIPanelBattle") || Find("UIPanelMain"); }))
        throw std::runtime_error("the game did not start");
    // Read before the restart, while the player is still signed in.
    const std::string name = AccountName();
    Restart();
    mServer->WithAccount(name, [&](standin::Account& account) {
        account.Runs = {};
        // With 5 passed chapters this stores FIRST_CHAPTER + 4, the last one passed; with 0 the
        // field stays as it was.
        if (progress.PassedChapters > 0)
            account.Profile->set_unlockchapternew(standin::Account::FIRST_CHAPTER + progress.PassedChapters - 1);
        account.Grant({{static_cast<int>(ItemType::Diamond), progress.Diamonds}});
        account.Profile->clear_finishedguideindex();
        // Marks guides 0, 1 and 2 as finished, or guide 0 alone when the tutorials are still to be
        // played.
        for (int guide = 0; guide < (progress.TutorialsDone ? 3 : 1); ++guide)
            account.Profile->add_finishedguideindex(guide);
        if (edit) edit(account);
    });
    WaitForHome();
}

void GameDriver::Start() {
    if (const auto fault = SettingsStore::FindFault()) throw std::runtime_error(*fault);
    StartServer();
    StartGame(mServer->Url());
}

void GameDriver::StartServer() {
    const auto now = [calendar = Calendar()] { return std::chrono::system_clock::to_time_t(calendar()); };
    const standin::ServerOptions options{
        .DataFolder = ServerFolder(), .Now = now, .Seed = App().Options().Seed, .OwnThread = false};
    mServer = StartStandInServer(options);
    Singleton<ServerTurn>().Server = mServer.get();
}

void GameDriver::WaitForScreen(std::string_view panel) {
    // Finding the panel is not enough, as the scene may still be loading.
    if (!WaitUntil([&] { return Find(panel) && !SceneManager::Instance().IsLoading(); }))
        throw std::runtime_error(Format("{0} did not open", panel));
    Step(2);
}

}  // namespace threefold
