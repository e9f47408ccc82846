/*
 * Shows units as cells with a background chosen by level and a figure that is loaded
 * asynchronously, and opens the unit's details on a click.
 */
#include "ui/home/handbook/HandbookList.h"

#include "data/Const.h"
#include "data/tables/UnitTables.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/CommonUtils.h"
#include "framework/helpers/UIUtils.h"
#include "framework/services/ResourceManager.h"
#include "framework/widgets/UIToggleSwap.h"
#include "ui/battle/details/UIPanelUnitDetail.h"

namespace threefold {

REGISTER_COMPONENT(HandbookCell)
REGISTER_COMPONENT(HandbookList)

void HandbookCell::Awake() {
    UIUtils::BindBtn(mBtnClick, {this, &HandbookCell::OnClick});
}

void HandbookCell::ConfigUnit(int unitID) {
    mID = unitID;
    // The id needs a row in the unit card table, as the result is used without a check.
    BQUtils::LoadRes(mImgBg, Const::Name::GetQualityBg(TableUnitCard::Instance().GetData(unitID)->Level));
    if (!mDisplayAvatar)
        ResourceManager::Instance().LoadResAsync<Node>(Format("Display_{0}", unitID),
                                                       {this, &HandbookCell::OnFigureLoaded});
}

void HandbookCell::OnFigureLoaded(Node* prototype) {
    // Two loads can be under way if the cell is configured again before the first arrives; the
    // later result is dropped here. After a null prototype the cell stays empty, so the next
    // ConfigUnit asks again.
    if (mDisplayAvatar || !prototype) return;
    mDisplayAvatar = Instantiate(prototype, mCtnAvatar);
    CommonUtils::NormalizeGob(mDisplayAvatar);
}

void HandbookCell::OnClick() {
    BQUtils::OpenPanel<UIPanelUnitDetail>(UIDataUnitDetail::ViewOf(mID, false));
}

}  // namespace threefold
