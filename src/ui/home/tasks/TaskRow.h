#pragma once

#include "framework/widgets/ListView.h"

namespace threefold {

class Button;
class Image;
class Text;

// What the rows of the daily and of the community tasks share: a name, the progress and the way to the reward.
class TaskRow : public ListCell {
    COMPONENT(TaskRow, Component, mTxtTaskName, mGobInProgress, mGobDone, mImgProgress, mTxtProgress, mBtnGo, mBtnGet,
              mGobGot, mGobAvailable)

protected:
    struct State {
        int Count = 0, Needed = 0;
        bool IsFinished = false, IsTaken = false;
    };

    void Awake() override;
    void ShowState(const State& state);
    virtual void OnClickGet() = 0;

    Ref<Text> mTxtTaskName;
    Ref<Button> mBtnGo;

private:
    Ref<Node> mGobInProgress, mGobDone, mGobGot, mGobAvailable;
    Ref<Image> mImgProgress;
    Ref<Text> mTxtProgress;
    Ref<Button> mBtnGet;
};

}  // namespace threefold
