#pragma once

#include <vector>

#include "framework/widgets/NodePool.h"
#include "ui/battle/cells/AffixRow.h"

namespace threefold {

// One awakened affix in a piece of equipment's description.
class EquipmentDetailAffixItem : public AffixRow {
    COMPONENT(EquipmentDetailAffixItem, AffixRow, Img_Quality, Tex_AffixInfo)

public:
    Ref<Image> Img_Quality;
    Ref<Text> Tex_AffixInfo;

    void SetData(const EquipmentAffixData& affix) { ShowAffix(affix, Img_Quality, Tex_AffixInfo); }
};

// The affixes of a piece of equipment, one below the other.
class EquipmentDetailAffixList : public Component {
    COMPONENT(EquipmentDetailAffixList, Component, Pfb_AwakeAffixShowItem, Tsf_Root)

public:
    Ref<Node> Pfb_AwakeAffixShowItem;
    Ref<Node> Tsf_Root;

    // Gives the number of lines: a slot without an affix has none.
    int SetData(const std::vector<EquipmentAffixData>& affixes, int equipmentID);
    // With room for every slot of the piece, filled or not.
    float AffixPanelHeight() const { return Tsf_Root->Size().y; }

private:
    NodePool mAwakeAffixShowItems;
};

}  // namespace threefold
