#pragma once

#include <optional>

#include "framework/flow/ProcedureRun.h"

namespace threefold {

// Plays the endless challenge. A win moves the run on at once; the server only says whether the challenge still runs.
class ProcedureEndless : public ProcedureRun {
protected:
    void OnEnter() override;
    void OnShowScene() override { CheckTips(); }
    void OnBattleEnd() override;
    void OnBattleRestart() override;
    void DelayOver() override;
    void RejectRevive() override;
    StoredRun& Stored() const override;
    void OfferDefeat() override;
    void FollowServerRun(bool goesOn) override;

private:
    void CheckTips();
    void GoOnAfterWin();
    // The server has closed the challenge: the run is over, without a reward.
    void EndChallenge();

    // Of the level just won: whether its coins have flown, and the server's answer to its report.
    bool mIsWinPaidOut = false;
    std::optional<bool> mWinGoesOn;
};

}  // namespace threefold
