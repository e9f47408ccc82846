#pragma once

#include "framework/flow/ProcedureRun.h"

namespace threefold {

// Plays the levels of one chapter. The server confirms each win before the run moves on.
class ProcedureChapter : public ProcedureRun {
protected:
    void OnEnter() override;
    void OnInitScene() override;
    void OnShowScene() override { CheckHints(); }
    void OnBattleStart() override;
    void OnBattleEnd() override;
    void OnBattleRestart() override;
    void CheckPosibleUnitIDs() override;
    void DelayOver() override;
    void RejectRevive() override;
    StoredRun& Stored() const override;
    // A level lost before a quit opens on its defeat again.
    bool HoldForPick(const Action& then) override;

private:
    void CheckHints();
    void CheckSpeedUpHint();
    void OnWinConfirmed(int chapter, int level);
    // Where the server disagrees, the run takes its values and the player is told.
    bool VerifyChapterAndLevel(int chapter, int level);
    void FinishChapter();
    int DefeatDiamonds() const;

    bool mIsFinalLevel = false;
};

}  // namespace threefold
