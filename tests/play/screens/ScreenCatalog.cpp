/*
 * Drives one game through the listed samples, first those for home and then those for battle. For
 * each sample it notes the open panels, lets the caller show the sample, and closes whatever was
 * added, so that the next one starts from the same panels. Game data is not reset in between.
 */
#include "play/screens/ScreenCatalog.h"

#include "battle/run/BattleChapter.h"
#include "framework/flow/ProcedureChapter.h"
#include "framework/flow/ProcedureMain.h"
#include "framework/kernel/ProcedureManager.h"
#include "standin/server/Account.h"

namespace threefold {
namespace {

// Closing one panel may open another.
void CloseAllBut(GameDriver& game, const std::vector<Ref<IUILogic>>& kept) {
    // Three rounds follow chains of panels that open on closing; a longer chain would leave
    // something open.
    for (int round = 0; round < 3; ++round) {
        // Loops over a copy, because closing a panel changes the list of active ones.
        for (const auto& panel : std::vector(UIManager::Instance().ActivePanels()))
            if (std::ranges::count(kept, panel.Get(), &Ref<IUILogic>::Get) == 0)
                UIManager::Instance().ClosePanel(panel);
        game.Step(2);
    }
}

}  // namespace

void TourScreens(GameDriver& game, SystemLanguage language, const std::function<void(const ScreenSample&)>& show) {
    const auto showAll = [&](Backdrop where) {
        for (const ScreenSample& sample : ScreenSample::All()) {
            if (sample.Where != where) continue;
            const auto before = UIManager::Instance().ActivePanels();
            show(sample);
            CloseAllBut(game, before);
        }
    };

    game.SkipToHome({.PassedChapters = 5, .Diamonds = 12800}, [](standin::Account& account) {
        account.Grant({{102, 5}, {108, 2}, {109, 400}, {110, 12}, {400001, 35}, {400002, 60}, {400003, 8}});
        // Grants the ten odd ids up to 300019 in varied amounts: 300001 leaves 2 when divided by
        // 7, so 3 are given.
        for (int treasure = 300001; treasure <= 300020; treasure += 2) account.Grant({{treasure, 1 + treasure % 7}});
    });
    LanguageManager::Instance().SetLangType(language);
    // Enters the home procedure again after the language is set, so that its panels are built in
    // that language.
    ProcedureManager::Instance().ChangeProcedure<ProcedureMain>(true);
    game.WaitForHome();
    game.Wait(1);
    CloseAllBut(game,
                {UIManager::Instance().GetPanel("UIPanelMain"), UIManager::Instance().GetPanel("UIPanelIPadMask")});
    showAll(Backdrop::Home);

    BattleChapter::Instance().StartChapter(9003, true);
    ProcedureManager::Instance().ChangeProcedure<ProcedureChapter>();
    game.WaitForBattle();
    // This panel may or may not appear at the start, so it is closed just when found.
    if (game.Find("UIPanelTreasureCheck")) game.Tap("UIPanelTreasureCheck/Btn@Close");
    game.Wait(0.5f);
    showAll(Backdrop::Battle);
}

}  // namespace threefold
