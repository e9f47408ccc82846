#pragma once

#include "framework/kernel/Singletons.h"

namespace threefold {

// While the save file refuses writes, as on a full disk, tells the player once that progress cannot be saved, writes
// what it refused again every few seconds, and says so once that goes through.
class SaveWatch : public D_MonoSingleton<SaveWatch> {
public:
    static constexpr float RETRY_SECONDS = 2;

    // Whether the player has been told of saves that are refused still.
    bool IsTold() const { return mIsTold; }

protected:
    void Update() override;

private:
    bool mIsTold = false;
    float mUntilRetry = RETRY_SECONDS;
};

}  // namespace threefold
