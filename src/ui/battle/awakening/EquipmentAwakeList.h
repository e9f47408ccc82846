#pragma once

#include "data/tables/GameEnums.h"
#include "framework/widgets/NodePool.h"
#include "net/features/EquipmentAwakeData.h"

namespace threefold {

class Button;
class EquipmentIcon;
class Image;
class Sprite;
class Text;

// A piece of equipment and how far it is awakened: on the page, and at the head of the affix popups.
class EquipmentAwakeItem : public Component {
    COMPONENT(EquipmentAwakeItem, Component, mIcon, Tex_AwakeInfo, mTxtName, mBtnAffixes, mBtnDetail)

public:
    Ref<Text> Tex_AwakeInfo;

    void SetData(const EquipmentAwakeData& data);
    void OnClickItem();
    void OnClickOpenEquipmentDetail();

private:
    void Awake() override;

    Ref<EquipmentIcon> mIcon;
    // Each of these may be left out.
    Ref<Text> mTxtName;
    Ref<Button> mBtnAffixes, mBtnDetail;
    EquipmentAwakeData mEquipmentAwakeData;
};

// All equipment of one kind, under its heading.
class EquipmentAwakeTypeItem : public Component {
    COMPONENT(EquipmentAwakeTypeItem, Component, Tex_Title, Img_Typ, Sps_EquipmentType, Pfb_EquipmentItem, Tsf_Root)

public:
    Ref<Text> Tex_Title;
    Ref<Image> Img_Typ;
    std::vector<const Sprite*> Sps_EquipmentType;  // From Physical on.
    Ref<Node> Pfb_EquipmentItem, Tsf_Root;

    void SetData(const std::vector<EquipmentAwakeData>& pieces, EquipmentType type);

private:
    NodePool mEquipmentAwakeItemList;
};

// The awakening page's list, on the node of its scroll view.
class EquipmentAwakeList : public Component {
    COMPONENT(EquipmentAwakeList, Component, Tsf_Root, Pfb_EquipmentAwakeTypeItem)

public:
    Ref<Node> Tsf_Root, Pfb_EquipmentAwakeTypeItem;

    void SetData(const EquipmentAwakeDic& pieces);

private:
    void ScrollToTop();

    NodePool mEquipmentAwakeTypeItems;
};

}  // namespace threefold
