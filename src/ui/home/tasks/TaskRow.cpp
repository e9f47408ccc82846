/*
 * Draws what all task rows have in common: a subclass fills a State from its own data and passes
 * it to ShowState, and a press of the claim button comes back through its OnClickGet.
 */
#include "ui/home/tasks/TaskRow.h"

#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Format.h"
#include "framework/helpers/UIUtils.h"

namespace threefold {

namespace {

constexpr Color CLAIMABLE_NAME{1, 0.92156863f, 0.015686275f, 1};

}  // namespace

void TaskRow::Awake() {
    UIUtils::BindBtn(mBtnGet, {this, &TaskRow::OnClickGet});
}

void TaskRow::ShowState(const State& state) {
    const bool isDone = state.IsFinished || state.IsTaken;
    const bool isClaimable = state.IsFinished && !state.IsTaken;
    mGobInProgress->SetActive(!isDone);
    mGobDone->SetActive(isDone);
    mBtnGet->GetNode()->SetActive(isClaimable);
    mGobAvailable->SetActive(isClaimable);
    mGobGot->SetActive(state.IsTaken);
    mTxtTaskName->SetColor(isClaimable ? CLAIMABLE_NAME : Color::White());

    // A taken task shows as full whatever its count: 0 of 3 becomes 3/3. Needed is the divisor of
    // the bar, so it has to be above zero.
    const int count = state.IsTaken ? state.Needed : state.Count;
    mImgProgress->SetFillAmount(static_cast<float>(count) / static_cast<float>(state.Needed));
    mTxtProgress->SetText(Format("{0}/{1}", count, state.Needed));
}

}  // namespace threefold
