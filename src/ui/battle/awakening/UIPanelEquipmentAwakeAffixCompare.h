#pragma once

#include "framework/services/UIPanelPop.h"
#include "framework/widgets/NodePool.h"
#include "ui/battle/cells/AffixRow.h"

namespace threefold {

class Button;
class EquipmentAwakeItem;

enum class AffixCompareResultType { Lock, Up, Down, NoShow };

// An affix, and whether it beats the one that it would replace.
class AffixCompareItem : public AffixRow {
    COMPONENT(AffixCompareItem, AffixRow, Img_Quality, Tex_AffixInfo, Gob_CompareResultTypes)

public:
    Ref<Image> Img_Quality;
    Ref<Text> Tex_AffixInfo;
    std::vector<Ref<Node>> Gob_CompareResultTypes;  // In the order of the results.

    void SetData(const EquipmentAffixData& own, const EquipmentAffixData& other, bool showResult);
    // By quality, then by value.
    static AffixCompareResultType GetCompareResultType(const EquipmentAffixData& own, const EquipmentAffixData& other);
};

// One side of the choice: the current affixes or the new ones, and the button that keeps them.
class AwakeAffixComparePanel : public Component {
    COMPONENT(AwakeAffixComparePanel, Component, IsNewAttr, Item_EquipmentShow, Pfb_AffixCompareItem, Tsf_ItemListRoot,
              mBtnSave)

public:
    bool IsNewAttr = false;
    Ref<EquipmentAwakeItem> Item_EquipmentShow;
    Ref<Node> Pfb_AffixCompareItem, Tsf_ItemListRoot;
    Delegate<void(const EquipmentAwakeData&)> DelSaveClick;  // Once the server has confirmed the choice.

    void SetData(const EquipmentAwakeData& data);
    void OnClickSave();

private:
    void Awake() override;
    const std::vector<EquipmentAffixData>& Affixes(bool isNew) const;
    void OnSaved(const EquipmentAwakeData* data);

    Ref<Button> mBtnSave;
    NodePool mAffixCompareItems;
    EquipmentAwakeData mEquipmentAwakeData;
};

struct UIDataEquipmentAwakeAffixCompare {
    threefold::EquipmentAwakeData EquipmentAwakeData{};
    Delegate<void(const threefold::EquipmentAwakeData&)> DelCloseCallback{};  // With the state after the choice.
};

class UIViewEquipmentAwakeAffixCompare : public UIViewBase {
public:
    Ref<AwakeAffixComparePanel> AwakeAffixComparePanel_OldArrt, AwakeAffixComparePanel_NewArrt;

    void RegistView() override;
};

// After a recast: the old affixes beside the new. It closes only when the player has kept one side.
class UIPanelEquipmentAwakeAffixCompare
    : public UIPanelPop<UIDataEquipmentAwakeAffixCompare, UIViewEquipmentAwakeAffixCompare> {
public:
    void OnInit() override;
    void OnOpen() override;

private:
    void OnSave(const EquipmentAwakeData& data);
};

}  // namespace threefold
