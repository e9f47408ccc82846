#pragma once

#include <string>
#include <vector>

#include "framework/widgets/NodePool.h"
#include "net/features/EquipmentAwakeData.h"

namespace threefold {

class Image;
class Sprite;
class Text;

// One awakened affix in a piece of equipment's description.
class EquipmentDetailAffixItem : public Component {
    COMPONENT(EquipmentDetailAffixItem, Component, Str_Color, Img_Quality, Tex_AffixInfo, Sp_QualitySprites)

public:
    std::string Str_Color;  // Of the value, in six hexadecimal digits.
    Ref<Image> Img_Quality;
    Ref<Text> Tex_AffixInfo;
    std::vector<const Sprite*> Sp_QualitySprites;

    void SetData(const EquipmentAffixData& affix);

private:
    void SetAffixQuality(int quality);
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
