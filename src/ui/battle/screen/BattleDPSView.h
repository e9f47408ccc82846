#pragma once

#include "battle/run/BattleDPSData.h"
#include "engine/canvas/RecyclingList.h"

namespace threefold {

class EquipmentIcon;
class Image;
class TabButton;
class Text;

// One unit's row of the statistics.
class DPSCellView : public RecyclingCell {
    COMPONENT(DPSCellView, Component, Img_Quality, Img_Icon, Img_Bar, Tex_Ratio, Tex_Value, EquipmentIcons,
              OnClickUnitDetail)

public:
    void SetData(DPSType type, int index);
    void RefreshCellView() override { SetData(mShowDPSType, mIndex); }

private:
    void SettEquipments(const std::vector<int>& equipments);
    void OnClickUnitDetail();

    Ref<Image> Img_Quality, Img_Icon, Img_Bar;
    Ref<Text> Tex_Ratio, Tex_Value;
    std::vector<Ref<EquipmentIcon>> EquipmentIcons;

    DPSType mShowDPSType = DPSType::Damage;
    int mIndex = 0;
};

// The battle screen's fold-out ranking of the player's units by damage dealt, damage taken or healing.
class BattleDPSView : public Component, public RecyclingSource {
    COMPONENT(BattleDPSView, Component, DPSCellHeight, InfiniteScroller, mTplCell, mGobEmpty, DPSTypBtn, Rct_ShowBtn,
              Gob_PackUpBtn, Rct_ShowPanel, ShowBtnStartPos, ShowBtnEndPos, ShowPanelStartPos, ShowPanelEndPos,
              AnimTime)

public:
    void Init();
    void SetAtive(bool active) { GetNode()->SetActive(active); }
    // At the start of a level. The panel stays in or out as the player left it.
    void SetData();
    void SetDPSTypeState(DPSType type);
    void RefreshDetails();

    int GetNumberOfCells() override;
    float GetCellViewSize(int /*dataIndex*/) override { return DPSCellHeight; }
    Ref<RecyclingCell> GetCellView(RecyclingList& list, int dataIndex) override;

private:
    void OnRecordAdd2Refresh(DPSType type);
    void OnClickDPSTab(int index) { SetDPSTypeState(static_cast<DPSType>(index)); }
    void ShowDetailsAnim() { Fold(true); }
    void PackUpDetailsAnim() { Fold(false); }
    void Fold(bool isOut);

    float DPSCellHeight = 100;
    Ref<RecyclingList> InfiniteScroller;
    Ref<DPSCellView> mTplCell;
    Ref<Node> mGobEmpty;
    std::vector<Ref<TabButton>> DPSTypBtn;  // By DPSType.
    Ref<Node> Rct_ShowBtn, Gob_PackUpBtn, Rct_ShowPanel;
    // Start is folded in, End is folded out.
    Vec2 ShowBtnStartPos, ShowBtnEndPos, ShowPanelStartPos, ShowPanelEndPos;
    float AnimTime = 0.25f;

    DPSType mCurShowDPSType = DPSType::Damage;
    bool isInitEnter = false;
};

}  // namespace threefold
