#pragma once

#include "engine/canvas/PointerEvents.h"
#include "engine/scene/Node.h"

namespace threefold {

class EquipmentIcon;

// A card of the equipment hand. The hand takes its icon out to drag it; a tap shows the piece's details.
class EquipmentCard : public Component, public PointerHandler {
    COMPONENT(EquipmentCard, Component, mCtnEquipment, mEIcon)

public:
    Delegate<void(EquipmentCard*)> DelPickUp;
    Delegate<void(EquipmentCard*)> DelPutDown;

    void Init(int equipmentID);
    void ResetIconPos();
    Node* MyRct() const { return GetNode(); }
    EquipmentIcon* EIcon() const;

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent&) override { DelPutDown(this); }
    void OnPointerClick(const PointerEvent& event) override;

private:
    Ref<Node> mCtnEquipment;
    Ref<EquipmentIcon> mEIcon;
    float mPressStartTime = 0;
};

}  // namespace threefold
