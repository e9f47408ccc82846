#pragma once

#include "battle/BattleTypes.h"
#include "engine/scene/Node.h"

namespace threefold {

class Image;

// A piece of equipment on the background of its quality, with its kind and whether it is awakened.
class EquipmentIcon : public Component {
    COMPONENT(EquipmentIcon, Component, mImgBg, mImgIcon, mCtnTypes, mGobAwake)

public:
    void Init(int equipmentID, bool hasAwaken);
    // Looks the awakening up, which only the player's pieces have.
    void Show(int equipmentID, BattleCamp owner = BattleCamp::Player);
    int EquipmentID() const { return mEquipmentID; }
    Ref<Node> MyRct() const { return GetNode(); }

private:
    Ref<Image> mImgBg;
    Ref<Image> mImgIcon;
    Ref<Node> mCtnTypes;  // Physical, magical, common; the smallest icons go without.
    Ref<Node> mGobAwake;
    int mEquipmentID = 0;
};

}  // namespace threefold
