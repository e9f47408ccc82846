#pragma once

#include "engine/canvas/PointerEvents.h"
#include "engine/scene/Node.h"

namespace threefold {

class BattleUnit;
class Canvas;
class Image;
class Text;

// One card of the hand, with a live unit standing in it.
class UnitCard : public Component, public PointerHandler {
    COMPONENT(UnitCard, Component, mCtnUnit, mCvsInfo, mTxtLevel, mImgBg)

public:
    Delegate<void(UnitCard*)> DelPickUp;
    Delegate<void(UnitCard*)> DelPutDown;

    void Init(Canvas* parentCanvas);
    BattleUnit* MyUnit() const;
    Node* Rct() const { return GetNode(); }
    void LocateUnit(BattleUnit* unit);
    void ClearUnit();
    void ClickCard();
    // Merges the card's unit with `consumeCount` copies into a unit of the given id.
    void UpgradeUnit(int upgradeID, int consumeCount);

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;

private:
    Ref<Node> mCtnUnit;
    Ref<Canvas> mCvsInfo;
    Ref<Text> mTxtLevel;
    Ref<Image> mImgBg;

    Ref<BattleUnit> mMyUnit;
    Ref<Canvas> mParentCvs;
    float mPressStartTime = 0;
};

}  // namespace threefold
