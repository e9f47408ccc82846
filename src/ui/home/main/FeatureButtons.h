#pragma once

#include "ui/home/main/FuncBtnBase.h"

namespace threefold {

// The entry buttons that open one of the game's features.

// Opens the endless challenge, with a red dot while tickets can be had for videos.
class FuncBtnEndlessChallenge : public FuncBtnBase {
    COMPONENT(FuncBtnEndlessChallenge, FuncBtnBase, mGobLock)

private:
    void OnShow() override;
    void OnHide() override;
    void Refresh() override;
    void ExecuteFunc() override;
    void OpenRanking();

    Ref<Node> mGobLock;
    bool mIsUnlocked = false;
};

class FuncBtnHandbook : public FuncBtnBase {
    COMPONENT(FuncBtnHandbook, FuncBtnBase)

private:
    void Refresh() override {}
    void ExecuteFunc() override;
};

class FuncBtnMail : public FuncBtnBase {
    COMPONENT(FuncBtnMail, FuncBtnBase)

private:
    void OnShow() override;
    void OnHide() override;
    void Refresh() override;
    void ExecuteFunc() override;
};

// New notices open by themselves; during the tutorials they only light the red dot.
class FuncBtnNotice : public FuncBtnBase {
    COMPONENT(FuncBtnNotice, FuncBtnBase)

public:
    void OnNoticeSend();

private:
    void OnHide() override;
    void Refresh() override;
    void ExecuteFunc() override;
};

class FuncBtnRank : public FuncBtnBase {
    COMPONENT(FuncBtnRank, FuncBtnBase)

private:
    void Refresh() override {}
    void ExecuteFunc() override;
};

class FuncBtnSignIn : public FuncBtnBase {
    COMPONENT(FuncBtnSignIn, FuncBtnBase)

private:
    void Refresh() override;
    void ExecuteFunc() override;
};

class FuncBtnTask : public FuncBtnBase {
    COMPONENT(FuncBtnTask, FuncBtnBase)

public:
    void NotifyReward(bool hasReward);

private:
    void OnShow() override;
    void OnHide() override;
    void Refresh() override;
    void ExecuteFunc() override;

    bool mHasReward = false;
};

}  // namespace threefold
