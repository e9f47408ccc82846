/*
 * Fills an equipment icon from its table row. Show works out the awakening and passes it to Init,
 * which takes it as given.
 */
#include "ui/battle/cells/EquipmentIcon.h"

#include "data/Const.h"
#include "data/tables/BonusTables.h"
#include "engine/canvas/Image.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/ShowOnly.h"
#include "net/features/EquipmentAwakeManager.h"

namespace threefold {

REGISTER_COMPONENT(EquipmentIcon)

void EquipmentIcon::Init(int equipmentID, bool hasAwaken) {
    mEquipmentID = equipmentID;
    const DataEquipment* row = TableEquipment::Instance().GetData(equipmentID);
    if (!row) return;
    BQUtils::LoadRes(mImgBg, Const::Name::GetQualityBg(row->EquipmentQuality));
    BQUtils::LoadRes(mImgIcon, row->EquipmentIcon);
    // Types count from 1 and children from 0, so type 2 shows child 1.
    if (mCtnTypes) ShowOnlyChild(mCtnTypes, static_cast<int>(row->EquipmentType) - 1);
    mGobAwake->SetActive(hasAwaken);
}

void EquipmentIcon::Show(int equipmentID, BattleCamp owner) {
    // An id awakened by the player stays unmarked on a piece of another camp.
    Init(equipmentID, owner == BattleCamp::Player && EquipmentAwakeManager::Instance().IsEquipmentAwaken(equipmentID));
}

}  // namespace threefold
