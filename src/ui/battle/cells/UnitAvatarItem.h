#pragma once

#include "engine/scene/Node.h"

namespace threefold {

class Avatar;
class Button;
class Canvas;
class Image;
class Text;
class UnitRace;
struct DataUnitCard;

// A unit's figure with its name, level and race, and how near the run is to merging it.
class UnitAvatarItem : public Component {
    COMPONENT(UnitAvatarItem, Component, mHideBg, mAvatarSize, mNaturalHeight, mBtnClick, mBtnCheck, mImgBg, mImgCard,
              mCtnAvatar, mCvsInfo, mRace, mTxtName, mTxtLevel, mGobCount, mImgCount, mTxtCount)

public:
    Delegate<void(int)> DelClick;  // With the unit id.

    // The figure and the texts sort just above `parentOrder`, the sorting order of the holder's canvas.
    void Init(int unitID, int count, int parentOrder);
    int UnitID() const { return mUnitID; }
    void ShowCount(bool show);
    // Until the next Init.
    void DisableCheck() { mCheckable = false; }
    void OnClick() { DelClick(mUnitID); }
    void OnClickCheck();

    // For a popup whose order has changed, as it does when one beneath it closes.
    static void SortAllIn(const Node& holder, int parentOrder);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnResized() override;

private:
    void CreateAvatar(int unitID, Node* container);
    void PlaceFigure();
    void Sort(int parentOrder);

    bool mHideBg = true;
    float mAvatarSize = 30;
    // Where this is set, the figure grows and shrinks with the item, and has its own size at this height.
    float mNaturalHeight = 0;
    Ref<Image> mImgBg;
    Ref<Node> mCtnAvatar;
    Ref<Canvas> mCvsInfo;
    Ref<Text> mTxtLevel;
    Ref<Node> mGobCount;
    Ref<Image> mImgCount;
    Ref<Text> mTxtCount;
    // A template may leave these out.
    Ref<Button> mBtnClick, mBtnCheck;
    Ref<Image> mImgCard;
    Ref<UnitRace> mRace;
    Ref<Text> mTxtName;

    int mUnitID = 0;
    const DataUnitCard* mDataUnitCard = nullptr;
    int mParentSortOrder = 0;
    bool mCheckable = true;
    bool mShowCount = true;
    int mLoadCount = 0;
    // A figure that has loaded waits here while the item is hidden, because it can only be set up once awake.
    Ref<Node> mDueFigure, mDueContainer;
    Ref<Avatar> mFigure;
};

}  // namespace threefold
