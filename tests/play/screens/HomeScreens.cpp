/*
 * Brings up the home screen's own pages and the panels behind its settings for the tour in
 * EveryScreenTest. Most are reached by taps, while the full server list and the account choice are
 * opened with made-up data.
 */
#include "play/screens/ScreenCatalog.h"
#include "ui/home/settings/UIPanelBindSelect.h"
#include "ui/home/settings/UIPanelServerSelect.h"

namespace threefold {

namespace {

// The button is waited for, since it belongs to the panel that the first tap opens.
void OpenFromSettings(GameDriver& game, std::string_view button) {
    game.Tap("Btn@Settings");
    game.Tap(game.WaitFor(button));
}

}  // namespace

SCREEN_SAMPLE(HomeChapters, Home) {
    game.Tap("BottomTab2");
}

SCREEN_SAMPLE(HomeHandbookUnits, Home) {
    game.Tap("Btn@Handbook");
    game.Tap("Level4/Header");
}

SCREEN_SAMPLE(HomeHandbookEquipment, Home) {
    game.Tap("Btn@Handbook");
    game.Tap("UIPanelHandbook/Tab[1]");
}

SCREEN_SAMPLE(HomeSettings, Home) {
    game.Tap("Btn@Settings");
}

SCREEN_SAMPLE(HomeLanguage, Home) {
    OpenFromSettings(game, "Btn@ChangeLang");
}

SCREEN_SAMPLE(HomeName, Home) {
    OpenFromSettings(game, "Btn@ChangeName");
}

SCREEN_SAMPLE(HomeHead, Home) {
    OpenFromSettings(game, "Btn@ChangeHead");
}

SCREEN_SAMPLE(HomeOwnServers, Home) {
    OpenFromSettings(game, "ServerShowButton@Server");
}

SCREEN_SAMPLE(HomeAllServers, Home) {
    ServerSelectData servers;
    // The states cycle through 0 to 3: server 1 gets 0, server 4 gets 3, server 5 gets 0 again.
    for (int id = 1; id <= 23; ++id) servers.AllServerList.push_back({.ID = id, .State = ServerState((id - 1) % 4)});
    UIManager::Instance().OpenPanel<UIPanelServerSelect>({servers});
    game.Wait(0.3f);
    game.Tap("ServerSelectTypeList@TypePanel/Cell 1");
}

SCREEN_SAMPLE(HomeBindSelect, Home) {
    const auto popup = UIManager::Instance().OpenPanel<UIPanelBindSelect>();
    // Both sides are filled after opening; only the other one names a Head.
    popup->SetCurrent("guest", {.ID = 1, .Level = 9'001'004});
    popup->SetOther("other", {.ID = 1, .Head = 2004, .Level = 9'007'012});
}

}  // namespace threefold
