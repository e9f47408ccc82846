/*
 * Turns the chapter table into pages. InitData picks the rows to show, ConfigCell hands a cell the
 * row of its page, and the cell fills itself from that row and from the current run. A cell can be
 * given another chapter later, so it keeps a pointer to its present row, on which both the icon's
 * loading callback and the check button rely.
 */
#include "ui/home/chapter/ChapterPage.h"

#include "battle/run/BattleChapter.h"
#include "data/Const.h"
#include "data/tables/LevelTables.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Saturating.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/UIUtils.h"
#include "framework/services/LanguageExtension.h"
#include "framework/services/ResourceManager.h"
#include "ui/battle/treasures/UIPanelTreasureCheck.h"

namespace threefold {

REGISTER_COMPONENT(ChapterCell)
REGISTER_COMPONENT(ChapterPage)

void ChapterCell::Awake() {
    UIUtils::BindBtn(mBtnCheck, {this, &ChapterCell::OnClickCheck});
}

void ChapterCell::Config(int index, const DataChapter& data) {
    mData = &data;
    LanguageExtension::SetText(mTxtName, "{0}.{1}", index + 1, Const::Name::GetChapterName(data.ChapterID));
    if (const BattleChapter& run = BattleChapter::Instance(); run.CurChapterID == data.ChapterID) {
        // The stored level index counts from 0, so index 4 is shown as level 5.
        LanguageExtension::SetLangText(mTxtRecord, "Main_LevelProgress", SaturatingAdd(run.CurLevelIndex, 1),
                                       data.LevelCount);
    } else {
        mTxtRecord->SetText("");
    }
    // Captures the row just stored in mData, so mData has to be set before this. The row's address
    // then tells a late picture for an earlier chapter from the one wanted now.
    const auto show = [this, wanted = mData](const Sprite* picture) {
        // The cell may have moved on to another chapter meanwhile.
        if (mData != wanted) return;
        mImgIcon->SetSprite(picture);
        mImgIcon->SetNativeSize();
    };
    ResourceManager::Instance().LoadResAsync<Sprite>(data.ChapterIcon, {this, show});
    mBtnCheck->GetNode()->SetActive(!data.TreasureIDs.empty());
}

void ChapterCell::OnClickCheck() {
    BQUtils::OpenPanel<UIPanelTreasureCheck>({.EnemyTreasureIDs = mData->TreasureIDs,
                                              .EnemyTreasureStars = mData->TreasureStars,
                                              .EnemyAttrIDs = mData->AttrIDs,
                                              .EnemyAttrRatios = mData->AttrRatios});
}

void ChapterPage::InitData() {
    if (!mChapterList.empty()) return;
    for (const DataChapter& chapter : TableChapter::Instance()) {
        if (chapter.IsGuide) continue;
        // Both lists grow together, so that one page index finds the row in the first and its id
        // in the second.
        mChapterList.push_back(&chapter);
        mChapterIDs.push_back(chapter.ChapterID);
    }
}

}  // namespace threefold
