#include "ui/battle/details/EquipmentDetailAffixList.h"

#include "engine/canvas/Image.h"
#include "engine/canvas/LayoutGroups.h"
#include "engine/canvas/Text.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/NodeSize.h"
#include "net/features/EquipmentAwakeManager.h"

namespace threefold {

REGISTER_COMPONENT(EquipmentDetailAffixItem)
REGISTER_COMPONENT(EquipmentDetailAffixList)

int EquipmentDetailAffixList::SetData(const std::vector<EquipmentAffixData>& affixes, int equipmentID) {
    int lines = 0;
    for (const EquipmentAffixData& affix : affixes) {
        if (affix.AffixID <= 0) continue;
        const Ref<Node> line = mAwakeAffixShowItems.Show(lines++, Pfb_AwakeAffixShowItem, Tsf_Root);
        line->GetComponent<EquipmentDetailAffixItem>()->SetData(affix);
    }
    mAwakeAffixShowItems.HideUnused(lines);

    const GridLayout& grid = *Tsf_Root->GetComponent<GridLayout>();
    const auto slots =
        static_cast<float>(EquipmentAwakeManager::Instance().GetAwakeAffixCountByEquipmentID(equipmentID));
    const float padding = grid.Padding().Top + grid.Padding().Bottom;
    const float height = slots > 0 ? grid.CellSize().y * slots + grid.Spacing().y * (slots - 1) + padding : 0;
    Tsf_Root->SetAnchoredPosition({Tsf_Root->AnchoredPosition().x, -height / 2});
    SetHeight(*Tsf_Root, height);
    return lines;
}

}  // namespace threefold
