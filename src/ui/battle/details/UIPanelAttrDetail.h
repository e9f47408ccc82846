#pragma once

#include "data/tables/AttrName.h"
#include "framework/dialogs/DismissablePopup.h"

namespace threefold {

class AttrList;
class BattleUnit;

struct UIDataAttrDetail {
    Ref<BattleUnit> DisplayUnit{};
};

class UIViewAttrDetail : public DismissableView {
public:
    Ref<AttrList> AttrList_Detail;

    void RegistView() override;
};

// Lists all attributes of a live unit, and keeps up with them.
class UIPanelAttrDetail : public DismissablePopup<UIDataAttrDetail, UIViewAttrDetail> {
public:
    void OnOpen() override;
    void OnClose() override;

private:
    void Watch(BattleUnit* unit);
    void OnAttrChange(AttrName attr, int value);

    Ref<BattleUnit> mWatchedUnit;
};

}  // namespace threefold
