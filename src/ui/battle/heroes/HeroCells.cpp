/*
 * Draws heroes as cells with stars and fragment progress, and keeps one row of the hero list
 * chosen. A load builds the data list, configures each cell from the player's data and then
 * chooses a row, which tells the listener through DelChoose. The choice is kept both as a row
 * index and as a hero ID, so that it can be found again when a reload changes the rows.
 */
#include "ui/battle/heroes/HeroCells.h"

#include <algorithm>

#include "data/Const.h"
#include "data/PlayerData.h"
#include "data/tables/BonusTables.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/UIUtils.h"
#include "framework/services/LanguageExtension.h"
#include "framework/widgets/StarShower.h"
#include "ui/battle/summon/RewardEffects.h"

namespace threefold {

REGISTER_COMPONENT(HeroCell)
REGISTER_COMPONENT(HeroList)
REGISTER_COMPONENT(HeroFragment)

int HeroLevel(int heroID) {
    PlayerData& player = PlayerData::Instance();
    return player.HasHero(heroID) ? player.HeroDic().at(heroID) : 0;
}

// The entry at index `level` is the price of the next level, so entry 0 pays for the unlock. With
// needs of {10, 20}, a hero at level 1 with 15 fragments needs 20 and fills 0.75 of the bar; at
// level 2 there is no entry, Needed stays empty and the bar is full.
FragmentProgress::FragmentProgress(const DataHero& hero, int level, int fragments) : Held(fragments) {
    if (level < std::ssize(hero.FragmentNeeded)) Needed = hero.FragmentNeeded.at(level);
}

void HeroCell::Awake() {
    UIUtils::BindBtn(mBtnClick, {this, &HeroCell::OnClick});
}

void HeroCell::ConfigCell(const DataHero& hero, int level, int fragments) {
    BQUtils::LoadRes(mImgBg, Const::Name::GetQualityBg(hero.HeroQuality));
    BQUtils::LoadRes(mImgIcon, hero.HeroIcon);
    mStar->SetCount(level);

    const FragmentProgress progress(hero, level, fragments);
    mImgFragmentCount->SetFillAmount(progress.Fill());
    mTxtFragmentCount->SetText(progress.Needed ? Format("{0}/{1}", fragments, *progress.Needed)
                                               : std::to_string(fragments));
    mIsUpgradable = progress.IsUpgradable();
    mGobLock->SetActive(level <= 0);
    mGobRD->SetActive(mIsUpgradable);
}

void HeroCell::ShowUpgrade(bool show) {
    mGobFragment->SetActive(show);
    mGobRD->SetActive(show);
}

bool HeroList::IsCurUpgradable() const {
    return HasRow(mCurIndex) && Cells()[mCurIndex]->IsUpgradable();
}

// Redraws the cell alone; DelChoose is not called.
void HeroList::RefreshCurCell() {
    if (HasRow(mCurIndex)) ConfigCell(*Cells()[mCurIndex]);
}

void HeroList::BeforeLoad() {
    mDataList = TableHero::Instance().GetAll();
    if (ForBattle)
        std::erase_if(mDataList, [](const DataHero* hero) { return !PlayerData::Instance().HasHero(hero->HeroID); });
}

void HeroList::ConfigCell(HeroCell& cell) {
    const DataHero& hero = *mDataList[cell.Index()];
    // Finds the row of the remembered hero while the cells are filled, for AfterLoad to open on.
    if (hero.HeroID == mCurHeroID) mCurIndex = cell.Index();
    cell.GetNode()->SetName(Format("Hero@{0}", hero.HeroID));
    cell.DelClick = {this, &HeroList::OnClickCell};
    cell.ConfigCell(hero, HeroLevel(hero.HeroID), PlayerData::Instance().GetHeroFragmentCount(hero.HeroID));
}

void HeroList::AfterLoad() {
    const int inBattle = ForBattle ? IndexOf(PlayerData::Instance().HeroInBattle()) : -1;
    // The hero in battle comes first, for a battle list only, then the remembered row, then row 0.
    // In an empty list row 0 doesn't exist either, and OnClickCell returns without a choice.
    OnClickCell(HasRow(inBattle) ? inBattle : HasRow(mCurIndex) ? mCurIndex : 0);
}

int HeroList::IndexOf(int heroID) const {
    const auto found = std::ranges::find(mDataList, heroID, &DataHero::HeroID);
    // OnClickCell ignores -1, so forcing a hero that isn't listed changes nothing.
    return found == mDataList.end() ? -1 : static_cast<int>(found - mDataList.begin());
}

void HeroList::OnClickCell(int index) {
    if (!HasRow(index)) return;
    for (const auto& cell : Cells()) cell->SetChosen(cell->Index() == index);
    mCurIndex = index;
    mCurHeroID = mDataList[index]->HeroID;
    // Called last, because the listener may ask IsCurUpgradable(), which reads the index set
    // above.
    DelChoose(mCurHeroID);
}

void HeroFragment::Init(const DataHero& hero, int count) {
    BQUtils::LoadRes(mImgBg, Const::Name::GetQualityBg(hero.HeroQuality));
    BQUtils::LoadRes(mImgIcon, hero.HeroIcon);
    mTxtFragmentCount->SetText(std::to_string(count));
    LanguageExtension::SetText(mTxtName, Const::Name::GetHeroName(hero.HeroID));
    mGlow->SetQuality(hero.HeroQuality);
}

}  // namespace threefold
