#pragma once

#include <vector>

#include "engine/tween/Tween.h"
#include "ui/battle/screen/HUDBase.h"

namespace threefold {

class EquipmentIcon;
class Image;

// The bars, equipment icons and marks that a unit carries with it.
class HUDStateDisplay : public HUDBase {
    COMPONENT(HUDStateDisplay, Component, mTsfScale, mImgRedHp, mImgRedHpCache, mImgGreenHp, mImgGreenHpCache, mImgMp,
              mImgDamageShield, mGobBars, mGobMp, mGobUpgradeSign, mGobRecommend, mGobEquipmentFull, mGobTouched,
              mCtnEquipment)

public:
    void InitHp(bool isRed, float scale);
    // The bar jumps and its copy lags behind, so that a hit shows as a shrinking strip.
    void RefreshHp(float ratio);
    void RefreshMp(float ratio);
    void RefreshShield(float ratio);
    void SetEquipment(int index, int equipmentID, bool hasAwaken);

    void ShowBars(bool show) { mGobBars->SetActive(show); }
    void ShowMp(bool show) { mGobMp->SetActive(show); }
    void ShowUpgradeSign(bool show) { mGobUpgradeSign->SetActive(show); }
    void ShowTouched(bool show) { mGobTouched->SetActive(show); }
    void ShowRecommend(bool show, bool isFull);

protected:
    void OnAwake() override;

private:
    Ref<Node> mTsfScale;
    Ref<Image> mImgRedHp;
    Ref<Image> mImgRedHpCache;
    Ref<Image> mImgGreenHp;
    Ref<Image> mImgGreenHpCache;
    Ref<Image> mImgMp;
    Ref<Image> mImgDamageShield;
    Ref<Node> mGobBars;
    Ref<Node> mGobMp;
    Ref<Node> mGobUpgradeSign;
    Ref<Node> mGobRecommend;
    Ref<Node> mGobEquipmentFull;
    Ref<Node> mGobTouched;
    Ref<Node> mCtnEquipment;

    Ref<Image> mImgAvailable;
    Ref<Image> mImgAvailableCache;
    Tween mLag;
    std::vector<Ref<EquipmentIcon>> mEquipmentIcons;
};

}  // namespace threefold
