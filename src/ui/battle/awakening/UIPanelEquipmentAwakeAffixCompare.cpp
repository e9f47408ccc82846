/*
 * Lets the player choose between the old and new affixes after a recast. Both sides receive the
 * same equipment data, and each picks its list by IsNewAttr; only the new side marks its rows as
 * better or worse. A save button sends the choice to the server, and the confirmed state then goes
 * to the manager, to the popup's caller, and the popup closes.
 */
#include "ui/battle/awakening/UIPanelEquipmentAwakeAffixCompare.h"

#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/ShowOnly.h"
#include "framework/helpers/UIUtils.h"
#include "net/features/EquipmentAwakeManager.h"
#include "ui/battle/awakening/EquipmentAwakeList.h"

namespace threefold {

REGISTER_COMPONENT(AffixCompareItem)
REGISTER_COMPONENT(AwakeAffixComparePanel)
REGISTER_COMPONENT(UIPanelEquipmentAwakeAffixCompare)

void AffixCompareItem::SetData(const EquipmentAffixData& own, const EquipmentAffixData& other, bool showResult) {
    ShowAffix(own, Img_Quality, Tex_AffixInfo);
    // NoShow is a result with an index of its own, so ShowOnly is called either way and clears the
    // mark of an earlier use.
    const auto result = showResult ? GetCompareResultType(own, other) : AffixCompareResultType::NoShow;
    ShowOnly(Gob_CompareResultTypes, static_cast<int>(result));
    GetNode()->SetActive(true);
}

AffixCompareResultType AffixCompareItem::GetCompareResultType(const EquipmentAffixData& own,
                                                              const EquipmentAffixData& other) {
    // Pairs compare by their first member and use the second only on a tie. A higher quality with
    // value 10 therefore beats a lower one with 50, while at equal quality 10 against 12 gives
    // Down.
    const auto order = std::pair(QualityOf(own), own.AttrValue) <=> std::pair(QualityOf(other), other.AttrValue);
    if (order == 0) return AffixCompareResultType::NoShow;
    return order > 0 ? AffixCompareResultType::Up : AffixCompareResultType::Down;
}

void AwakeAffixComparePanel::Awake() {
    UIUtils::BindBtn(mBtnSave, {this, &AwakeAffixComparePanel::OnClickSave});
}

const std::vector<EquipmentAffixData>& AwakeAffixComparePanel::Affixes(bool isNew) const {
    return isNew ? mEquipmentAwakeData.NewAffixList : mEquipmentAwakeData.CurAffixList;
}

void AwakeAffixComparePanel::SetData(const EquipmentAwakeData& data) {
    mEquipmentAwakeData = data;
    Item_EquipmentShow->SetData(data);
    // Both names refer to lists inside the member copy, so that copy has to be replaced before
    // this line.
    const auto &shown = Affixes(IsNewAttr), &others = Affixes(!IsNewAttr);
    mAffixCompareItems.HideUnused(0);
    for (int i = 0; i < std::ssize(shown); ++i) {
        const Ref<Node> row = mAffixCompareItems.Show(i, Pfb_AffixCompareItem, Tsf_ItemListRoot);
        // Rows are matched by position. With three shown and two others, the third is compared
        // with itself, which ends in a tie and shows no mark.
        row->GetComponent<AffixCompareItem>()->SetData(shown[i], i < std::ssize(others) ? others[i] : shown[i],
                                                       IsNewAttr);
    }
}

void AwakeAffixComparePanel::OnClickSave() {
    std::vector<int> awakeIDs;
    // The ids come from the side being kept, in the order of its rows.
    for (const EquipmentAffixData& affix : Affixes(IsNewAttr)) awakeIDs.push_back(affix.AwakeID);
    EquipmentAwakeManager::Instance().AwakeAffixRecastConfirm(mEquipmentAwakeData.EquipmentID, awakeIDs,
                                                              IsNewAttr ? RecastChoice::KeepNew : RecastChoice::KeepOld,
                                                              {this, &AwakeAffixComparePanel::OnSaved});
}

void AwakeAffixComparePanel::OnSaved(const EquipmentAwakeData* data) {
    // Without an answer nothing is stored and the popup stays open, so the player can press again.
    if (!data) return;
    EquipmentAwakeManager::Instance().UpDateEquipmentAwakeData(*data);
    DelSaveClick(*data);
}

void UIViewEquipmentAwakeAffixCompare::RegistView() {
    Bind(AwakeAffixComparePanel_OldArrt, "Content/AwakeAffixComparePanel@OldArrt");
    Bind(AwakeAffixComparePanel_NewArrt, "Content/AwakeAffixComparePanel@NewArrt");
}

void UIPanelEquipmentAwakeAffixCompare::OnInit() {
    UIPanelPop::OnInit();
    for (const auto& side : {mUIView->AwakeAffixComparePanel_OldArrt, mUIView->AwakeAffixComparePanel_NewArrt})
        side->DelSaveClick = {this, &UIPanelEquipmentAwakeAffixCompare::OnSave};
}

void UIPanelEquipmentAwakeAffixCompare::OnOpen() {
    UIPanelPop::OnOpen();
    mUIView->AwakeAffixComparePanel_OldArrt->SetData(mUIData.EquipmentAwakeData);
    mUIView->AwakeAffixComparePanel_NewArrt->SetData(mUIData.EquipmentAwakeData);
}

void UIPanelEquipmentAwakeAffixCompare::OnSave(const EquipmentAwakeData& data) {
    // The caller gets the new state before this popup closes.
    mUIData.DelCloseCallback(data);
    Close();
}

}  // namespace threefold
