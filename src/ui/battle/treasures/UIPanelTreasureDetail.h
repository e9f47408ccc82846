#pragma once

#include <vector>

#include "framework/services/UIPanelPop.h"

namespace threefold {

class Button;
class Cheer;
class Text;
class TreasureCell;
class UnitBaseAttr;
struct DataTreasure;
struct TreasureInfo;

// None and Check offer nothing to press; None also describes a single copy, whatever the player holds.
enum class TreasureOpType { None = -1, Equip, Unload, Check };

struct UIDataTreasureDetail {
    int TreasureID = 0;
    int Star = -1;  // -1 for the owned one.
    TreasureOpType OpType = TreasureOpType::None;
};

class UIViewTreasureDetail : public UIViewBase {
public:
    Ref<Button> Btn_BgMask, Btn_Close, Btn_Upgrade, Btn_Equip, Btn_Unload;
    Ref<Text> Txt_Name, Txt_DescCur, Txt_DescNext, Txt_Progress, Txt_ADProgress;
    Ref<TreasureCell> TreasureCell_Icon;
    Ref<Node> Ctn_Stars, Ctn_AttrHold, Ctn_AttrStar;
    Ref<Node> Gob_OpBtns, Gob_Progress, Gob_RDUpgrade, Gob_Unavailable, Gob_Max;
    Ref<Cheer> Cheer_StarUp;

    void RegistView() override;
};

// Describes one treasure, and lets its owner equip, unload and star it. A star takes videos, once enough copies are
// held; the copies are not used up.
class UIPanelTreasureDetail : public UIPanelPop<UIDataTreasureDetail, UIViewTreasureDetail> {
public:
    // They stay until another opener replaces them. Whoever equips closes the popup.
    Delegate<void(int treasureID)> DelEquip, DelUnload;
    Action DelUpgrade;

    void OnInit() override;
    void OnOpen() override;
    void ForceEquip() { OnClickEquip(); }

private:
    TreasureInfo& Info() const;
    void RefreshOp();
    void RefreshAttr();
    void RefreshUpgrade();
    void RefreshSkillText();
    void RefreshADProgress();
    void OnClickEquip();
    void OnClickUnload();
    void OnClickUpgrade();
    void OnVideoWatched();
    void OnVideoCounted(int treasureID, bool isStarFull, int answeredStar);

    std::vector<Ref<UnitBaseAttr>> mHoldAttrs, mStarAttrs;
    std::vector<Ref<Node>> mGobStars;
    const DataTreasure* mDataTreasure = nullptr;
    bool mOwned = false;
    int mStar = 0, mCount = 0;
};

}  // namespace threefold
