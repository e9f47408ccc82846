/*
 * Fills the icons, cells and list that show the run's held blessings. The list takes its length
 * and each record from BattleData's BlessList, by the cell's index. The cell passes id and count
 * on to its icon and writes the texts, while the icon reads picture and quality from the blessing
 * table. Both list reads go to the run's data, so after a blessing is added the list has to be
 * loaded again to show it.
 */
#include "ui/battle/blessings/BlessList.h"

#include <algorithm>

#include "battle/bonus/BlessManager.h"
#include "battle/run/BattleData.h"
#include "data/Const.h"
#include "data/tables/BonusTables.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/UIUtils.h"
#include "ui/battle/blessings/UIPanelBlessBrowser.h"

namespace threefold {
namespace {

// With the step and the number of steps, for one of a family.
std::string FullName(int blessID) {
    const std::string name = Const::Name::GetBlessName(blessID);
    for (const auto& [familyID, steps] : BlessManager::Instance().BlessFamilyDic()) {
        const auto step = std::ranges::find(steps, blessID);
        // A family id of 0 or less is no family, so its members keep the plain name. The second of
        // three steps gets "(2/3)" after its name.
        if (familyID > 0 && step != steps.end())
            return Format("{0}({1}/{2})", name, static_cast<int>(step - steps.begin()) + 1,
                          static_cast<int>(steps.size()));
    }
    return name;
}

}  // namespace

REGISTER_COMPONENT(BlessIcon)
REGISTER_COMPONENT(BlessCell)
REGISTER_COMPONENT(BlessList)

void BlessIcon::Awake() {
    if (mBtnClick) UIUtils::BindBtn(mBtnClick, {this, &BlessIcon::OnClick});
}

void BlessIcon::Init(int blessID, int count) {
    // Set in both directions on each call, so an icon hidden by an id of 0 comes back with the
    // next real one.
    mImgBg->GetNode()->SetActive(blessID > 0);
    const DataBless* row = blessID > 0 ? TableBless::Instance().GetData(blessID) : nullptr;
    if (!row) return;
    BQUtils::LoadRes(mImgBg, Const::Name::GetQualityBg(row->BlessQuality));
    BQUtils::LoadRes(mImgIcon, row->BlessIcon);
    // A count of 0 or 1 clears the text, which also removes the number of an earlier blessing.
    mTxtCount->SetText(count < 2 ? "" : std::to_string(count));
}

void BlessIcon::OnClick() {
    BQUtils::OpenPanel<UIPanelBlessBrowser>();
}

void BlessCell::ConfigCell(int blessID, int count) {
    mIcon->Init(blessID, count);
    if (mTxtName) mTxtName->SetText(FullName(blessID));
    if (mTxtDesc) mTxtDesc->SetText(Const::Name::GetBlessDesc(blessID));
}

int BlessList::Count() const {
    return static_cast<int>(BattleData::Instance().BlessList().size());
}

void BlessList::ConfigCell(BlessCell& cell) {
    const BlessRecord& held = BattleData::Instance().BlessList()[cell.Index()];
    cell.ConfigCell(held.BlessID, held.Count);
}

void BlessList::AfterLoad() {
    if (ToTailAfterLoad) SetNormalizedPos({1, 0});
}

}  // namespace threefold
