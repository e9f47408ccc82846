#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace threefold {

class BattleUnit;

// Spaces out the floating texts over one unit, and drops some when too many pile up.
class JumpTextManager {
public:
    explicit JumpTextManager(BattleUnit& master) : mMaster(master) {}

    void AddOne(std::string content, Color color, bool isCritical = false);
    void ClearAll();
    void Update(float deltaTime);
    int WaitingCount() const { return static_cast<int>(mJumpQueue.size()); }

private:
    struct JumpData {
        std::string Content;
        Color TextColor;
        bool IsCritical;
    };
    static constexpr float JUMP_DELTA = 0.1f;

    void ShowOne();

    BattleUnit& mMaster;
    float mJumpTimer = 0;
    // Only a handful ever wait, and a vector keeps its storage from one text to the next.
    std::vector<JumpData> mJumpQueue;
    bool mIsWaiting = false;
    float mAddTimer = 0;
};

}  // namespace threefold
