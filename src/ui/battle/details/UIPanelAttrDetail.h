#pragma once

#include "data/tables/AttrName.h"
#include "framework/services/UIPanelPop.h"

namespace threefold {

class AttrList;
class BattleUnit;
class Button;

struct UIDataAttrDetail {
    Ref<BattleUnit> DisplayUnit{};
};

class UIViewAttrDetail : public UIViewBase {
public:
    Ref<Button> Btn_BGMask, Btn_Close;
    Ref<AttrList> AttrList_Detail;

    void RegistView() override;
};

// Lists all attributes of a live unit, and keeps up with them.
class UIPanelAttrDetail : public UIPanelPop<UIDataAttrDetail, UIViewAttrDetail> {
public:
    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void Watch(BattleUnit* unit);
    void OnAttrChange(AttrName attr, int value);

    Ref<BattleUnit> mWatchedUnit;
};

}  // namespace threefold
