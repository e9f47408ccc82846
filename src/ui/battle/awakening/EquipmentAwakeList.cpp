/*
 * Builds the awakening page in three nested steps: the list sorts all pieces by type, each type
 * fills a group, and the group fills one item per piece. Groups and items come from node pools and
 * are addressed by position, so a refill draws over what stood there before. An item keeps its own
 * copy of the piece, passes it to the popups it opens, and is redrawn through SetData when the
 * affix popup closes.
 */
#include "ui/battle/awakening/EquipmentAwakeList.h"

#include <algorithm>
#include <map>

#include "data/Const.h"
#include "data/tables/BonusTables.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/ScrollView.h"
#include "engine/canvas/Text.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/UIUtils.h"
#include "framework/helpers/Utilities.h"
#include "framework/services/LanguageExtension.h"
#include "net/features/EquipmentAwakeManager.h"
#include "ui/battle/awakening/UIPanelEquipmentAwakeAffixInfo.h"
#include "ui/battle/cells/EquipmentIcon.h"
#include "ui/battle/details/UIPanelEquipmentDetail.h"

namespace threefold {

REGISTER_COMPONENT(EquipmentAwakeItem)
REGISTER_COMPONENT(EquipmentAwakeTypeItem)
REGISTER_COMPONENT(EquipmentAwakeList)

namespace {

constexpr float LAYOUT_DELAY = 0.1f;

}  // namespace

void EquipmentAwakeItem::Awake() {
    if (mBtnAffixes) UIUtils::BindBtn(mBtnAffixes, {this, &EquipmentAwakeItem::OnClickItem});
    if (mBtnDetail) UIUtils::BindBtn(mBtnDetail, {this, &EquipmentAwakeItem::OnClickOpenEquipmentDetail});
}

void EquipmentAwakeItem::SetData(const EquipmentAwakeData& data) {
    mEquipmentAwakeData = data;
    mIcon->Init(data.EquipmentID, data.HasAffix());
    if (mTxtName) LanguageExtension::SetText(mTxtName, Const::Name::GetEquipmentName(data.EquipmentID));
    // The piece counts as full when its current affixes equal its slots: 4 of 4 gives the dyed
    // full text, 3 of 4 the text with both numbers.
    const int slots = EquipmentAwakeManager::Instance().GetAwakeAffixCountByEquipmentID(data.EquipmentID);
    const int opened = static_cast<int>(data.CurAffixList.size());
    LanguageExtension::SetText(Tex_AwakeInfo, opened == slots
                                                  ? Utilities::Dye2String(BQUtils::GetLangTxt("Awake_Full"), "ffd000")
                                                  : BQUtils::GetLangTxt("Awake_InfoShow", opened, slots));
    GetNode()->SetActive(true);
}

void EquipmentAwakeItem::OnClickItem() {
    // SetData doubles as the close callback, so this item takes over what the popup showed last
    // without a refill of the list.
    BQUtils::OpenPanel<UIPanelEquipmentAwakeAffixInfo>(
        {.EquipmentAwakeOneData = mEquipmentAwakeData, .DelCloseCallback = {this, &EquipmentAwakeItem::SetData}});
}

void EquipmentAwakeItem::OnClickOpenEquipmentDetail() {
    BQUtils::OpenPanel<UIPanelEquipmentDetail>({.EquipmentID = mEquipmentAwakeData.EquipmentID});
}

void EquipmentAwakeTypeItem::SetData(const std::vector<EquipmentAwakeData>& pieces, EquipmentType type) {
    LanguageExtension::SetLangText(Tex_Title, Format("Awake_{0}", EnumName(type)));
    // Type values start at 1 and sprites at index 0, hence the shift; at() throws for a type that
    // has no sprite.
    Img_Typ->SetSprite(Sps_EquipmentType.at(static_cast<int>(type) - 1));
    int shown = 0;
    for (const EquipmentAwakeData& piece : pieces) {
        const Ref<Node> item = mEquipmentAwakeItemList.Show(shown++, Pfb_EquipmentItem, Tsf_Root);
        item->GetComponent<EquipmentAwakeItem>()->SetData(piece);
    }
    mEquipmentAwakeItemList.HideUnused(shown);
    // Without pieces the whole group disappears, heading included.
    GetNode()->SetActive(shown > 0);
}

void EquipmentAwakeList::SetData(const EquipmentAwakeDic& pieces) {
    if (pieces.empty()) return;
    std::map<EquipmentType, std::vector<EquipmentAwakeData>> byType;
    // The type is known only from the table, so a piece whose id has no row is left out.
    for (const auto& [id, piece] : pieces)
        if (const DataEquipment* row = TableEquipment::Instance().GetData(id))
            byType[row->EquipmentType].push_back(piece);

    int shown = 0;
    // This order is the order on the page. For a type without pieces, byType[type] makes an empty
    // vector, and the group then hides itself.
    for (const EquipmentType type : {EquipmentType::Physical, EquipmentType::Magical, EquipmentType::Common}) {
        const Ref<Node> group = mEquipmentAwakeTypeItems.Show(shown++, Pfb_EquipmentAwakeTypeItem, Tsf_Root);
        group->GetComponent<EquipmentAwakeTypeItem>()->SetData(byType[type], type);
    }
    Utilities::SetByTime(LAYOUT_DELAY, {this, &EquipmentAwakeList::ScrollToTop});
}

void EquipmentAwakeList::ScrollToTop() {
    GetComponent<ScrollView>()->SetVerticalPosition(1);
    Utilities::LayoutRefresh(Tsf_Root);
}

}  // namespace threefold
