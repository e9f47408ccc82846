#include "framework/dialogs/SaveWatch.h"

#include "engine/core/Time.h"
#include "engine/storage/SaveFile.h"
#include "framework/dialogs/UIPanelConfirm.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/UIUtils.h"
#include "net/protocol/PendingRequests.h"

namespace threefold {
namespace {

constexpr std::string_view NOTICE = "Save_Refused";
constexpr std::string_view WAIT_ENDED = "Save_WaitEnded";
// The same question, where something that the player asked for has reached the server.
constexpr std::string_view WAIT_ENDED_SENT = "Save_WaitEndedSent";

// Marks the question just asked, where it is the game's own panel and not the launcher's.
void MarkAsked(std::string_view topic) {
    if (const Ref<UIPanelConfirm> asked = BQUtils::GetPanel<UIPanelConfirm>(); asked && asked->IsOpened())
        asked->Topic = topic;
}

}  // namespace

bool SaveWatch::IsOpen(std::string_view topic) {
    const Ref<UIPanelConfirm> open = BQUtils::GetPanel<UIPanelConfirm>();
    return open && open->IsOpened() && open->Topic == topic;
}

bool SaveWatch::IsNoticeOpen() {
    return IsOpen(NOTICE);
}

void SaveWatch::Update() {
    SaveFile& file = SaveFile::Instance();
    if (!file.IsRefusing()) {
        if (mIsTold) UIUtils::ShowLangTips("Save_Resumed");
        // What the question said is no longer true.
        if (IsOpen(WAIT_ENDED)) UIUtils::HideConfirm();
        mIsTold = false;
        mUntilRetry = RETRY_SECONDS;
        mWaitedTries = 0;
        return;
    }
    // The notice waits for a question that is open, which it would take the place of.
    const Ref<UIPanelConfirm> open = BQUtils::GetPanel<UIPanelConfirm>();
    const bool isAsking = open && open->IsOpened();
    if (!mIsTold && !isAsking) {
        mIsTold = true;
        // Whatever waits under the panel covers the screen again once the notice has gone.
        const Action cover = [] { PendingRequests::Instance().CoverAgain(); };
        UIUtils::ShowConfirm(BQUtils::GetLangTxt("Save_RefusedTitle"), BQUtils::GetLangTxt(NOTICE), cover, cover, 1);
        MarkAsked(NOTICE);
    }
    mUntilRetry -= Time::UnscaledDelta();
    if (mUntilRetry > 0) return;
    mUntilRetry = RETRY_SECONDS;
    if (file.Retry()) return;
    // Only the tries that the player has waited through under the panel count.
    const bool isWaited = PendingRequests::Instance().IsWaitingForSave() && !isAsking;
    mWaitedTries = isWaited ? mWaitedTries + 1 : 0;
    if (mWaitedTries >= MAX_WAITED_TRIES) OfferRetry();
}

void SaveWatch::OfferWayHome(const Action& leave, std::string_view tipKey) {
    mLeave = leave;
    mLeaveTip = tipKey;
}

void SaveWatch::OfferRetry() {
    mWaitedTries = 0;
    PendingRequests& pending = PendingRequests::Instance();
    pending.EndSaveWait();
    // Playing on would leave the player before a step that cannot go on.
    const bool mayLeave = mLeave && pending.IsStepHeld();
    const std::string_view content = mayLeave                            ? std::string_view{mLeaveTip}
                                     : pending.HasReachedServerUnsaved() ? WAIT_ENDED_SENT
                                                                         : WAIT_ENDED;
    UIUtils::ShowConfirm(BQUtils::GetLangTxt("Save_WaitEndedTitle"), BQUtils::GetLangTxt(content),
                         {this, &SaveWatch::RetryNow}, mayLeave ? Action{this, &SaveWatch::Leave} : Action{}, 2,
                         BQUtils::GetLangTxt("Net_Retry"),
                         BQUtils::GetLangTxt(mayLeave ? "Save_GoHome" : "Save_PlayOn"));
    MarkAsked(WAIT_ENDED);
}

void SaveWatch::Leave() {
    mLeave();
}

void SaveWatch::RetryNow() {
    mUntilRetry = RETRY_SECONDS;
    mWaitedTries = 0;
    if (SaveFile::Instance().Retry()) return PendingRequests::Instance().SendHeldForSave();
    PendingRequests::Instance().WaitForSaveAgain();
}

}  // namespace threefold
