/*
 * Queues floating texts and shows them one by one, JUMP_DELTA apart. The first text after a lull
 * appears at once from AddOne, and Update releases the rest. A long queue makes AddOne turn new
 * texts away for a while.
 */
#include "battle/unit/JumpTextManager.h"

#include "battle/unit/BattleUnit.h"
#include "data/SettingData.h"
#include "framework/helpers/UIUtils.h"

namespace threefold {
namespace {

constexpr int BACKLOG = 5;
constexpr float PAUSE_PER_BACKLOG = 0.2f;
constexpr int FONT_SIZE = 30;

}  // namespace

void JumpTextManager::AddOne(std::string content, Color color, bool isCritical) {
    if (mIsWaiting || !SettingData::Instance().IsJumpTextOn()) return;
    // Whole division: with 12 waiting it is 2, so texts are refused for 0.4 seconds. The text that
    // sets this off is still queued.
    if (const int backlogs = WaitingCount() / BACKLOG; backlogs > 0) {
        mIsWaiting = true;
        mAddTimer = backlogs * PAUSE_PER_BACKLOG;
    }
    mJumpQueue.push_back({std::move(content), color, isCritical});
    if (mJumpTimer <= 0) ShowOne();
}

void JumpTextManager::ClearAll() {
    mJumpQueue.clear();
    // Lets the next text appear at once.
    mJumpTimer = -1;
}

void JumpTextManager::Update(float deltaTime) {
    if (mJumpTimer > 0) {
        mJumpTimer -= deltaTime;
        // ShowOne restarts the timer if a text was waiting; otherwise it stays at 0 or below.
        if (mJumpTimer <= 0) ShowOne();
    }
    if (mIsWaiting) {
        mAddTimer -= deltaTime;
        mIsWaiting = mAddTimer > 0;
    }
}

void JumpTextManager::ShowOne() {
    if (mJumpQueue.empty()) return;
    const JumpData next = std::move(mJumpQueue.front());
    mJumpQueue.erase(mJumpQueue.begin());
    mJumpTimer = JUMP_DELTA;
    UIUtils::JumpText(mMaster.MyRct(), next.Content, next.TextColor, next.IsCritical, 0, FONT_SIZE);
}

}  // namespace threefold
