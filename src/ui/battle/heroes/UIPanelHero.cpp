/*
 * Runs the hero page: a list of heroes, the sheet of the chosen one, its level-up, and the summon
 * that gives fragments. Choices flow from the list through OnChooseHero, which refreshes the
 * sheet, the progress bar and the button. Level-ups, the choice for battle and summons go to the
 * server first, and the player's data changes only in the callback that brings the answer.
 * Reloading the list ends in a new choice, so LoadData refreshes the whole page.
 */
#include "ui/battle/heroes/UIPanelHero.h"

#include "data/PlayerData.h"
#include "data/tables/BonusTables.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/UIUtils.h"
#include "framework/services/LanguageExtension.h"
#include "net/protocol/ProtocolUtils.h"
#include "sdk/game/SDKManager.h"
#include "ui/battle/heroes/HeroCells.h"
#include "ui/battle/heroes/UIPanelHeroObtain.h"
#include "ui/battle/summon/RewardEffects.h"

namespace threefold {

REGISTER_COMPONENT(UIPanelHero)

void UIViewHero::RegistView() {
    UIViewHeroSheet::RegistView();
    Bind(Btn_LevelUp, "Content/Bg/Btn@LevelUp");
    Bind(Img_FragmentCount, "BottomBg/ProgressBg/Img@FragmentCount");
    Bind(Txt_FragmentCount, "BottomBg/ProgressBg/Txt@FragmentCount");
    Bind(Txt_LevelUp, "Btn@LevelUp/Txt@LevelUp");
    Bind(Gob_RDLevelUp, "Btn@LevelUp/Gob@RDLevelUp");
    Bind(HeroList_Main, "Content/HeroList@Main");
    Bind(Cheer_LevelUp, "Cheer@LevelUp");
}

// Tells the shared summon page what is particular to heroes. The free count is passed as a getter
// and a setter of PlayerData, so that the page can read and change it without knowing which kind
// it serves.
SummonKind UIPanelHero::Kind() const {
    return {.Name = "Hero",
            .Guide = 2,
            .OneNote = 401,
            .TenNote = 410,
            .FreeCount = &PlayerData::HeroFreeCount,
            .SetFreeCount = &PlayerData::SetHeroFreeCount,
            .Video = SDKRVPos::RV_SummonHero,
            .ClickEvent = SDKEventName::Hero_Click,
            .RewardEvent = SDKEventName::Hero_Success,
            .ClickProperty = SDKUserPropertyName::Hero_Summon_Times};
}

void UIPanelHero::OnInit() {
    SummonPage::OnInit();
    UIUtils::BindBtn(mUIView->Btn_LevelUp, {this, &UIPanelHero::OnClickLevelUp});
    // Must be bound before the first load, because loading already reports a choice.
    mUIView->HeroList_Main->DelChoose = {this, &UIPanelHero::OnChooseHero};
}

void UIPanelHero::OnOpen() {
    SummonPage::OnOpen();
    // Paired with the Unregister in OnClose, which names the same object and method. While the
    // page is open, a change of fragments reloads the list.
    EventManager::Instance().Register(PlayerData::EVT_HERO_FRAGMENT_CHANGE, {this, &UIPanelHero::LoadData});
    // Set before the load, since the list looks for this hero while it fills its cells. Later
    // reloads keep whichever hero was chosen last.
    mUIView->HeroList_Main->SetCurHeroID(PlayerData::Instance().HeroInBattle());
    LoadData();
}

void UIPanelHero::OnClose() {
    SummonPage::OnClose();
    EventManager::Instance().Unregister(PlayerData::EVT_HERO_FRAGMENT_CHANGE, {this, &UIPanelHero::LoadData});
}

void UIPanelHero::LoadData() {
    mUIView->HeroList_Main->LoadData();
}

// A hero that isn't in the list leaves the current choice as it is.
void UIPanelHero::ForceChooseHero(int heroID) {
    mUIView->HeroList_Main->ForceClickHero(heroID);
}

// Reached from a tap, from the end of a list load and from OnLevelUp. The level is read anew each
// time, so the call also serves as a refresh after a change.
void UIPanelHero::OnChooseHero(int heroID) {
    mCurDataHero = TableHero::Instance().GetData(heroID);
    mLevel = HeroLevel(heroID);
    UIViewHero& view = *mUIView;
    view.ShowHero(*mCurDataHero);

    const FragmentProgress progress(*mCurDataHero, mLevel, PlayerData::Instance().GetHeroFragmentCount(heroID));
    view.Btn_LevelUp->SetInteractable(progress.IsUpgradable());
    view.Img_FragmentCount->SetFillAmount(progress.Fill());
    if (progress.Needed) {
        // Level 0 means that the hero is still locked, and the button then offers the unlock
        // instead of an upgrade.
        LanguageExtension::SetLangText(view.Txt_LevelUp, mLevel > 0 ? "Main_Upgrade" : "Main_Merge");
        LanguageExtension::SetText(view.Txt_FragmentCount, "{0}/{1}", progress.Held, *progress.Needed);
    } else {
        LanguageExtension::SetLangText(view.Txt_LevelUp, "Main_Max");
        LanguageExtension::SetLangText(view.Txt_FragmentCount, "Main_Max");
    }
    view.Gob_RDLevelUp->SetActive(view.HeroList_Main->IsCurUpgradable());
}

void UIPanelHero::OnClickLevelUp() {
    // A quick answer turns "Unlock" into "Level Up" under the finger: the second tap of a double tap is not a second
    // level.
    if (!mCurDataHero || Time::Unscaled() - mGrownAt < DOUBLE_TAP_SECONDS) return;
    // The first argument asks for an unlock instead of an upgrade. The hero is captured at the
    // tap, because another one may be chosen before the answer arrives.
    ProtocolUtils::UpgradeHero(mLevel == 0, mCurDataHero->HeroID,
                               {this, [this, hero = mCurDataHero](int level) { OnLevelUp(*hero, level); }});
}

// The level is read at the answer and booked up to the answer's, because a login in between may have brought it.
void UIPanelHero::OnLevelUp(const DataHero& hero, int answeredLevel) {
    PlayerData& player = PlayerData::Instance();
    const int id = hero.HeroID;
    const int held = HeroLevel(id);
    const int booked = PlayerData::LevelsToBook(answeredLevel, held, static_cast<int>(hero.FragmentNeeded.size()));
    // Each pass books one level and takes that level's price. From level 0 with two levels to
    // book, the first pass adds the hero for entry 0 and the second upgrades it for entry 1. With
    // nothing to book, no fragments are taken.
    for (int level = held; level < held + booked; ++level) {
        level > 0 ? player.UpgradeHero(id) : player.AddHero(id);
        player.ConsumeHeroFragment(id, hero.FragmentNeeded.at(level));
    }
    // Also updates mLevel, which the events below report.
    OnChooseHero(id);
    // The double-tap pause counts from the answer and not from the tap, since it is the answer
    // that changes the button.
    mGrownAt = Time::Unscaled();
    mUIView->Cheer_LevelUp->Play();

    SDKManager& sdk = SDKManager::Instance();
    sdk.SetSuperProperty(SDKSuperPropertyName::Hero_Level, mLevel);
    sdk.LogEvent(SDKEventName::Hero_Level, SDKParams{{"Hero_ID", id}, {"Hero_Level", mLevel}});
}

void UIPanelHero::OnClickChoose() {
    if (!mCurDataHero) return;
    // Copied now, because the choice may change while the request is under way.
    const int heroID = mCurDataHero->HeroID;
    const auto onAccepted = [this, heroID] {
        // Set before the reload, so that the list is drawn with the new hero in battle.
        PlayerData::Instance().SetHeroInBattle(heroID);
        LoadData();
    };
    ProtocolUtils::ChooseHero(heroID, {this, onAccepted});
}

// Buys fragments for the offer. The answer is booked hero by hero, then shown in its own panel and
// logged, and `finish` runs last, so the caller continues only after the rewards are in the
// player's data.
void UIPanelHero::GetRewards(Offer offer, Action finish) {
    const auto onFragments = [this, finish](const ItemPairs& fragments) {
        std::vector<int> heroIDs;
        for (const auto& [heroID, count] : fragments) {
            PlayerData::Instance().AddHeroFragment(heroID, count);
            heroIDs.push_back(heroID);
        }
        // Closing the reward panel reloads the list, so the cells show the new counts by then.
        BQUtils::OpenPanel<UIPanelHeroObtain>({fragments})->DelClose = {this, &UIPanelHero::LoadData};
        LogRewards(heroIDs);
        finish();
    };
    ProtocolUtils::BuyHeroFragment(AsBuyType<HeroFragmentBuyType>(offer), {this, onFragments});
}

}  // namespace threefold
