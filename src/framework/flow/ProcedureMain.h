#pragma once

#include <string>
#include <vector>

#include "framework/kernel/ProcedureManager.h"

namespace threefold {

class UIPanelMain;
struct ShownResult;

// The home procedure: loads the home scene, opens the home screen and starts chapter battles from it.
class ProcedureMain : public ProcedureBase {
public:
    void EnterState(StateType lastState) override;
    void ExitState(StateType nextState) override;

private:
    static std::vector<std::string> GetPreloadSprite();
    void OnSceneLoadFinish();
    // A result screen that a quit left open comes back, over the home screen, before its guides.
    bool ShowResultOnShow();
    // One whose run the server has ended: asked again, the server tells what it paid, which the login has brought.
    void AskReportedResult(const ShownResult& reported);
    void ShowSettledResult(ShownResult settled);
    void OnResultOnShowClosed();
    void StartGuide();
    void CheckDiamondToFly();
    void OnDiamondChange();

    void OnStartBattle(int chapterID) { ChooseHero(chapterID, false); }
    void OnRestartBattle(int chapterID) { ChooseHero(chapterID, true); }
    void OnContinueBattle(int chapterID);
    void ChooseHero(int chapterID, bool isForceStart);
    void OnChooseHero(int heroID);
    void ToBattle();

    Ref<UIPanelMain> mUIMain;
    bool mIsInitLoad = false;
    int mChapterIDToStart = 0;
    // Afresh, instead of going on with the chapter's run.
    bool mIsForceStart = false;
};

}  // namespace threefold
