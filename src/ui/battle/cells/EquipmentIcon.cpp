#include "ui/battle/cells/EquipmentIcon.h"

#include "data/tables/BonusTables.h"
#include "engine/canvas/Image.h"
#include "engine/core/Format.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/BQUtils.h"

namespace threefold {

REGISTER_COMPONENT(EquipmentIcon)

void EquipmentIcon::Init(int equipmentID, bool hasAwaken) {
    mEquipmentID = equipmentID;
    const DataEquipment* row = TableEquipment::Instance().GetData(equipmentID);
    if (!row) return;
    BQUtils::LoadRes(mImgBg, Format("QualityBg_{0}", row->EquipmentQuality));
    BQUtils::LoadRes(mImgIcon, row->EquipmentIcon);
    for (int i = 0; mCtnTypes && i < mCtnTypes->ChildCount(); ++i) {
        mCtnTypes->Child(i)->SetActive(static_cast<int>(row->EquipmentType) == i + 1);
    }
    mGobAwake->SetActive(hasAwaken);
}

}  // namespace threefold
