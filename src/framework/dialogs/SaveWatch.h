#pragma once

#include <string_view>

#include "framework/kernel/Singletons.h"

namespace threefold {

// While the save file refuses writes, as on a full disk, tells the player once that progress cannot be saved, writes
// what it refused again every few seconds, and says so once that goes through. A request that the player waits for
// and that the file holds back is waited for a few tries at most: then a question says that nothing was sent and
// offers to try again, or to play on while the request waits for the file.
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

protected:
    void Update() override;

private:
    static bool IsOpen(std::string_view topic);
    void OfferRetry();
    void RetryNow();

    bool mIsTold = false;
    float mUntilRetry = RETRY_SECONDS;
    int mWaitedTries = 0;
};

}  // namespace threefold
