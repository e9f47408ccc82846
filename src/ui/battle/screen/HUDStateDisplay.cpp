/*
 * Sets the bars of a unit and switches its icons and marks. InitHp has to run before RefreshHp,
 * because it picks the red or the green pair of images that RefreshHp fills, and OnAwake has to
 * collect the icons before SetEquipment can index them.
 */
#include "ui/battle/screen/HUDStateDisplay.h"

#include "engine/canvas/Image.h"
#include "engine/scene/ComponentClass.h"
#include "engine/tween/Tween.h"
#include "ui/battle/cells/EquipmentIcon.h"

namespace threefold {

REGISTER_COMPONENT(HUDStateDisplay)

void HUDStateDisplay::OnAwake() {
    mEquipmentIcons = mCtnEquipment->GetComponentsInChildren<EquipmentIcon>(true);
}

void HUDStateDisplay::InitHp(bool isRed, float scale) {
    mTsfScale->SetLocalScale(scale);
    mImgAvailable = isRed ? mImgRedHp : mImgGreenHp;
    mImgAvailableCache = isRed ? mImgRedHpCache : mImgGreenHpCache;
    for (const Image* image : {mImgRedHp, mImgRedHpCache}) image->GetNode()->SetActive(isRed);
    for (const Image* image : {mImgGreenHp, mImgGreenHpCache}) image->GetNode()->SetActive(!isRed);
}

void HUDStateDisplay::RefreshHp(float ratio) {
    constexpr float LAG_SECONDS = 0.3f;
    if (ratio == mImgAvailable->FillAmount()) return;
    mImgAvailable->SetFillAmount(ratio);
    // The earlier lag must end first, or two tweens would pull the copy towards different ratios.
    mLag.Kill();
    mLag = Tween::Fill(mImgAvailableCache, ratio, LAG_SECONDS).Ease(Ease::Linear);
}

void HUDStateDisplay::RefreshMp(float ratio) {
    mImgMp->SetFillAmount(ratio);
}

void HUDStateDisplay::RefreshShield(float ratio) {
    mImgDamageShield->SetFillAmount(ratio);
}

void HUDStateDisplay::SetEquipment(int index, int equipmentID, bool hasAwaken) {
    const Ref<EquipmentIcon>& icon = mEquipmentIcons.at(index);
    // The icon's parent is switched, so the whole slot vanishes when the id is 0.
    icon->GetNode()->Parent()->SetActive(equipmentID > 0);
    if (equipmentID > 0) icon->Init(equipmentID, hasAwaken);
}

void HUDStateDisplay::ShowRecommend(bool show, bool isFull) {
    // The two marks exclude each other, and both are off when show is false.
    mGobRecommend->SetActive(show && !isFull);
    mGobEquipmentFull->SetActive(show && isFull);
}

}  // namespace threefold
