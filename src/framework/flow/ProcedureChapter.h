#pragma once

#include "framework/flow/ProcedureRun.h"
#include "net/protocol/ProtocolUtils.h"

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
    void OfferDefeat() override;
    void FollowServerRun(bool goesOn) override;
    void LeaveUnsaved() override;
    const char* UnsavedLeaveTip() const override { return "Save_WaitEndedLeave"; }

private:
    void CheckHints();
    void CheckSpeedUpHint();
    void OnWinConfirmed(const ProtocolUtils::LevelEnd& end);
    // Where the server disagrees, the run takes its values and the player is told.
    bool VerifyChapterAndLevel(int chapter, int level);
    void OnResultRefused();
    void FinishChapter();
    int DefeatDiamonds() const;

    bool mIsFinalLevel = false;
    // What the server paid for the final win.
    ProtocolUtils::LevelEnd mSettled;
};

}  // namespace threefold
