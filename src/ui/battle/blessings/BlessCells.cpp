/*
 * Draws blessings as cards, icons and list rows. Each cell looks up the table row by id and fills
 * its pictures and texts from it, while FamilyStep works out the level within a family for the
 * name and the preview of the next step. The list reads the blessings held in the current battle
 * and passes one record to each cell.
 */
#include "ui/battle/blessings/BlessCells.h"

#include <algorithm>
#include <optional>
#include <span>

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
#include "framework/services/LanguageExtension.h"
#include "ui/battle/blessings/UIPanelBlessBrowser.h"
#include "ui/battle/cells/CellUtils.h"

namespace threefold {

namespace {

// Where a blessing stands in its family. One without a family has level 0 of 0.
class FamilyStep {
public:
    // The level is the position in the family, counted from 1. In a family of 11, 12 and 13,
    // blessing 12 sits at index 1 and has level 2 of 3, so its name ends in (2/3).
    explicit FamilyStep(const DataBless& row) : mBlessID(row.BlessID) {
        const std::vector<int>* family = BlessManager::Instance().BlessFamilyDic().Find(row.FamilyID);
        if (!family) return;
        mFamily = *family;
        mBlessLevel = static_cast<int>(std::ranges::find(mFamily, mBlessID) - mFamily.begin()) + 1;
    }

    int MaxLevel() const { return static_cast<int>(mFamily.size()); }

    std::string Name() const {
        const std::string name = Const::Name::GetBlessName(mBlessID);
        return MaxLevel() > 0 ? Format("{0}({1}/{2})", name, mBlessLevel, MaxLevel()) : name;
    }

    // None when the next step has no id, which leaves the text as it was.
    std::optional<std::string> NextDesc() const {
        // Both ends of the road return a fixed message: no family at all, or the last level
        // reached.
        if (MaxLevel() == 0) return "该祝福没有更高等级效果";
        if (mBlessLevel >= MaxLevel()) return "祝福已达到最大等级！";
        // A level counted from 1 is also the index of the following step: level 2 reads
        // mFamily[2], the third entry.
        const int next = mFamily[mBlessLevel];
        return next > 0 ? std::optional(Const::Name::GetBlessDesc(next)) : std::nullopt;
    }

private:
    int mBlessID;
    int mBlessLevel = 0;
    // Only a view of the manager's list, so a FamilyStep is meant for use on the spot and not for
    // keeping.
    std::span<const int> mFamily;
};

void ShowPicture(const DataBless& row, Image* background, Image* icon) {
    BQUtils::LoadRes(background, Const::Name::GetQualityBg(row.BlessQuality));
    BQUtils::LoadRes(icon, row.BlessIcon);
}

}  // namespace

REGISTER_COMPONENT(BlessItem)
REGISTER_COMPONENT(BlessIcon)
REGISTER_COMPONENT(BlessCell)
REGISTER_COMPONENT(BlessList)

void BlessItem::Awake() {
    if (mBtnChoose) UIUtils::BindBtn(mBtnChoose, {this, &BlessItem::OnClickChoose});
}

void BlessItem::Init(int blessID, int count) {
    mBlessID = blessID;
    const DataBless* row = TableBless::Instance().GetData(blessID);
    // An id without a row leaves the pictures and texts as they were.
    if (!row) return;
    const FamilyStep step(*row);
    ShowPicture(*row, mImgBg, mImgIcon);
    CellUtils::ShowCardFrame(mImgCard, "OfferCard", row->BlessQuality);
    LanguageExtension::SetText(mTxtName, step.Name());
    LanguageExtension::SetText(mTxtDesc, Const::Name::GetBlessDesc(blessID));
    // Hidden only without a family; at the highest level it stays, to carry the message that says
    // so.
    if (mGobNext) mGobNext->SetActive(step.MaxLevel() > 0);
    if (const auto next = step.NextDesc(); mTxtNextDesc && next) LanguageExtension::SetText(mTxtNextDesc, *next);
    if (mTxtCount) mTxtCount->SetText(CellUtils::CopiesText(count));
}

void BlessIcon::Awake() {
    if (mBtnClick) UIUtils::BindBtn(mBtnClick, {this, &BlessIcon::OnClick});
}

void BlessIcon::Init(int blessID, int count) {
    // An id of 0 or less stands for an empty place: the background is switched off and the table
    // is not asked. A later valid id switches it on again.
    mImgBg->GetNode()->SetActive(blessID > 0);
    const DataBless* row = blessID > 0 ? TableBless::Instance().GetData(blessID) : nullptr;
    if (!row) return;
    ShowPicture(*row, mImgBg, mImgIcon);
    mTxtCount->SetText(CellUtils::CopiesText(count));
}

void BlessIcon::OnClick() {
    BQUtils::OpenPanel<UIPanelBlessBrowser>();
}

void BlessCell::ConfigCell(int blessID, int count) {
    // The icon does its own lookup and copes with an empty id, so it comes before the check of the
    // row.
    mIcon->Init(blessID, count);
    const DataBless* row = TableBless::Instance().GetData(blessID);
    if (!row) return;
    if (mTxtName) LanguageExtension::SetText(mTxtName, FamilyStep(*row).Name());
    if (mTxtDesc) LanguageExtension::SetText(mTxtDesc, Const::Name::GetBlessDesc(blessID));
}

int BlessList::Count() const {
    return static_cast<int>(BattleData::Instance().BlessList().size());
}

void BlessList::AfterLoad() {
    if (ToTailAfterLoad) SetNormalizedPos({1, 0});
}

void BlessList::ConfigCell(BlessCell& cell) {
    // The index must lie below Count(), which reads the same list; when the number of blessings
    // changes, the list has to be loaded again.
    const BlessRecord& held = BattleData::Instance().BlessList()[cell.Index()];
    cell.ConfigCell(held.BlessID, held.Count);
}

}  // namespace threefold
