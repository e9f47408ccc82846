#pragma once

#include <vector>

#include "framework/widgets/PageViewLoop.h"

namespace threefold {

class Button;
class Image;
class Text;
struct DataChapter;

// One chapter's name, picture and progress.
class ChapterCell : public Component {
    COMPONENT(ChapterCell, Component, mTxtName, mTxtRecord, mImgIcon, mBtnCheck)

public:
    void Config(int index, const DataChapter& data);

private:
    void Awake() override;
    void OnClickCheck();

    Ref<Text> mTxtName, mTxtRecord;
    Ref<Image> mImgIcon;
    Ref<Button> mBtnCheck;
    const DataChapter* mData = nullptr;
};

// Pages through every chapter but the tutorial.
class ChapterPage : public PageViewLoop<ChapterCell> {
    COMPONENT(ChapterPage, PageViewLoopBase)

public:
    // Reads the table the first time.
    void InitData();
    const std::vector<int>& ChapterIDs() const { return mChapterIDs; }
    int Count() const override { return static_cast<int>(mChapterList.size()); }

private:
    void ConfigCell(ChapterCell& cell, int index) override { cell.Config(index, *mChapterList[index]); }

    std::vector<const DataChapter*> mChapterList;
    std::vector<int> mChapterIDs;
};

}  // namespace threefold
