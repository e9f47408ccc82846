#pragma once

#include "ui/home/main/FuncBtnBase.h"

namespace threefold {

class Text;

// The entry buttons that promise diamonds on a badge.

// Diamonds for a video, once a day.
class FuncBtnDailyDiamond : public FuncBtnBase {
    COMPONENT(FuncBtnDailyDiamond, FuncBtnBase, mGobDailyDiamond, mTxtDailyDiamond)

private:
    void Refresh() override;
    void ExecuteFunc() override;

    Ref<Node> mGobDailyDiamond;
    Ref<Text> mTxtDailyDiamond;
};

// Diamonds for sharing the game.
class FuncBtnShare : public FuncBtnBase {
    COMPONENT(FuncBtnShare, FuncBtnBase, mGobShareDiamond, mTxtShareDiamond)

public:
    void DelayShareReward();

private:
    void Refresh() override;
    void ExecuteFunc() override;
    void OnShared(bool isSuccess);

    Ref<Node> mGobShareDiamond;
    Ref<Text> mTxtShareDiamond;
};

// Opens the community tasks.
class FuncBtnWXCircle : public FuncBtnBase {
    COMPONENT(FuncBtnWXCircle, FuncBtnBase, mGobCircleDiamond, mTxtCircleDiamond)

private:
    void OnShow() override;
    void OnHide() override;
    void Refresh() override;
    void ExecuteFunc() override;

    Ref<Node> mGobCircleDiamond;
    Ref<Text> mTxtCircleDiamond;
};

}  // namespace threefold
