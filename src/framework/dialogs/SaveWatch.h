#pragma once

#include <string>
#include <string_view>

#include "framework/kernel/Singletons.h"

namespace threefold {

// While the save file refuses writes, as on a full disk, tells the player once that progress cannot be saved, writes
// what it refused again every few seconds, and says so once that goes through. A request that the player waits for
// and that the file holds back is waited for a few tries at most: then a question says what has reached the server
// and offers to try again, or to play on while the request waits for the file; or, where the step cannot go on
// without its answer, to leave the step.
class SaveWatch : public D_MonoSingleton<SaveWatch> {
public:
    static constexpr float RETRY_SECONDS = 2;
    // The tries in a row that may fail while the player waits, before the question.
    static constexpr int MAX_WAITED_TRIES = 3;

    // Whether the player has been told of saves that are refused still.
    bool IsTold() const { return mIsTold; }
    // Whether the notice that progress is not saved is on screen. The waiting panel stays behind it meanwhile, so that
    // its OK can be tapped.
    static bool IsNoticeOpen();
    // While a step waits for an answer that the file holds back, the question offers `leave` in place of playing on,
    // and `tipKey` says what becomes of the step. It lasts while its owner does.
    void OfferWayHome(const Action& leave, std::string_view tipKey);

protected:
    void Update() override;

private:
    static bool IsOpen(std::string_view topic);
    void OfferRetry();
    void RetryNow();
    void Leave();

    bool mIsTold = false;
    float mUntilRetry = RETRY_SECONDS;
    int mWaitedTries = 0;
    Action mLeave;
    std::string mLeaveTip;
};

}  // namespace threefold
