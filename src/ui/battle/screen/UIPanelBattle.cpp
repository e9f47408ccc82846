/*
 * Runs the main screen of a battle: it fills the widgets when opened and redraws them as the run
 * changes. Figures such as coins, experience and speed-up uses are read from BattleData and
 * PlayerData at refresh time, so a caller changes those first and calls the matching Refresh
 * method afterwards. Control leaves through delegates: DelStart for the start button, DelTimeOut
 * when the countdown ends and DelSpeedUp when the speed-up is switched on during a battle. The two
 * hands are set up in OnOpen and emptied in OnClose.
 */
#include "ui/battle/screen/UIPanelBattle.h"

#include "battle/BattleSettings.h"
#include "battle/field/BattleField.h"
#include "battle/run/BattleData.h"
#include "battle/run/LevelDisplay.h"
#include "battle/run/LevelManager.h"
#include "data/PlayerData.h"
#include "data/tables/BonusTables.h"
#include "data/tables/UnitTables.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/render/Canvas.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/CommonUtils.h"
#include "framework/helpers/UIUtils.h"
#include "framework/services/LanguageExtension.h"
#include "framework/widgets/ResBar.h"
#include "framework/widgets/StarShower.h"
#include "framework/widgets/TabButton.h"
#include "ui/battle/blessings/BlessCells.h"
#include "ui/battle/cells/CellUtils.h"
#include "ui/battle/hand/EquipmentOpList.h"
#include "ui/battle/hand/UnitOpList.h"
#include "ui/battle/heroes/UIPanelHeroDetail.h"
#include "ui/battle/screen/BattleDPSView.h"
#include "ui/battle/screen/UIPanelAddSpeedUp.h"
#include "ui/battle/treasures/UIPanelTreasureCheck.h"

namespace threefold {
namespace {

constexpr float EXP_FILL_SECONDS = 0.3f;
constexpr int ABOVE_HANDS = 5;  // From the order of the screen's canvas.

}  // namespace

REGISTER_COMPONENT(UIPanelBattle)

void UIViewBattle::RegistView() {
    // Each path names the nodes from the panel downwards, so moving or renaming a node in the
    // layout calls for the same change here.
    Bind(LevelDisplay_Level, "Content/LevelDisplay@Level");
    Bind(Btn_Check, "Content/Top/Btn@Check");
    Bind(Btn_Home, "Content/Top/Btn@Home");
    Bind(Btn_HeroHead, "Content/Top/Btn@HeroHead");
    Bind(Img_HeroIcon, "Content/Top/Btn@HeroHead/Img@HeroIcon");
    Bind(StarShower_Star, "Content/Top/Btn@HeroHead/StarShower@Star");
    Bind(Gob_HeroLock, "Content/Top/Btn@HeroHead/Gob@HeroLock");
    Bind(BlessList_Main, "Content/Top/BlessList@Main");
    Bind(Gob_LevelProgress, "Content/Top/Gob@LevelProgress");
    Bind(Img_LevelProgress, "Content/Top/Gob@LevelProgress/Img@LevelProgress");
    Bind(Gob_DmgAddition, "Content/Top/Gob@DmgAddition");
    Bind(Txt_DmgAddition, "Content/Top/Gob@DmgAddition/Txt@DmgAddition");
    Bind(Img_Exp, "Content/Top/ExpBg/Img@Exp");
    Bind(Txt_Exp, "Content/Top/ExpBg/Txt@Exp");
    Bind(Txt_PlayerGrade, "Content/Top/ExpBg/Txt@PlayerGrade");
    Bind(Txt_Population, "Content/Top/Population/Txt@Population");
    Bind(Gob_RDPopulation, "Content/Top/Population/Gob@RDPopulation");
    Bind(ResBar_Coin, "Content/Top/ResBar@Coin");
    Bind(Rct_MoveUnit, "Content/Rct@MoveUnit");
    Bind(Rct_MoveEquipment, "Content/Rct@MoveEquipment");
    Bind(BattleDPSView_DPSPanel, "Content/BattleDPSView@DPSPanel");
    Bind(UnitOpList_Main, "Content/BottomBg/UnitOpList@Main");
    Bind(EquipmentOpList_Main, "Content/BottomBg/EquipmentOpList@Main");
    Bind(Btn_Start, "Content/BottomBg/Gob@BottomBtns/Btn@Start");
    Bind(Txt_Start, "Content/BottomBg/Gob@BottomBtns/Btn@Start/Txt@Start");
    Bind(Gob_InBattle, "Content/BottomBg/Gob@BottomBtns/Gob@InBattle");
    Bind(TabButton_SpeedUp, "Content/BottomBg/Gob@BottomBtns/TabButton@SpeedUp");
    Bind(Txt_SpeedUpCount, "Content/BottomBg/Gob@BottomBtns/TabButton@SpeedUp/Txt@SpeedUpCount");
    Bind(Gob_BtnOpMask, "Content/Gob@BtnOpMask");
}

void UIPanelBattle::OnInit() {
    UIPanelBase::OnInit();
    UIUtils::BindBtn(mUIView->Btn_HeroHead, {this, &UIPanelBattle::OnClickHero});
    UIUtils::BindBtn(mUIView->Btn_Home, {this, &UIPanelBattle::OnClickHome});
    UIUtils::BindBtn(mUIView->Btn_Check, {this, &UIPanelBattle::OnClickCheck});
    UIUtils::BindBtn(mUIView->Btn_Start, {this, &UIPanelBattle::OnClickStart});
    // The bar gets a function and not an amount, so it can ask for the run's current coins
    // whenever it needs them.
    mUIView->ResBar_Coin->InitBar([] { return BattleData::Instance().Coin(); }, UIManager::Instance().UICam());
    mUIView->TabButton_SpeedUp->DelClick = {this, &UIPanelBattle::OnToggleSpeedUp};
    mUIView->BlessList_Main->ToTailAfterLoad = true;
    mUIView->BattleDPSView_DPSPanel->Init();
}

void UIPanelBattle::OnOpen() {
    UIPanelBase::OnOpen();
    // Lasts while the panel is open; OnClose has to unregister with the same pair of object and
    // method.
    EventManager::Instance().Register(BattleData::EVT_EXP_CHANGE, {this, &UIPanelBattle::RefreshExpWithAni});
    RefreshHero();
    // This and the next three lines undo what an earlier battle may have left: ShowInBattle hides
    // the start button, and the two Enable methods may have been called with false.
    mUIView->Btn_Start->GetNode()->SetActive(true);
    mUIView->Gob_InBattle->SetActive(false);
    EnableBtnOp(true);
    EnableStartOp(true);

    // Sets the bar at once, as there is no gain to animate when the screen opens.
    RefreshExp(true);
    RefreshBless();
    RefreshPopulationRD();
    RefreshSpeedUpBtn();
    // Hides the bonus, as does any value that is not above 0.
    RefreshDmgAddition(-1);
    mUIView->ResBar_Coin->RefreshRes();
    mUIView->Gob_LevelProgress->SetActive(false);

    mUIView->UnitOpList_Main->Init(mUIView->Rct_MoveUnit, UICanvas());
    mUIView->EquipmentOpList_Main->Init(mUIView->Rct_MoveEquipment);
    mUIView->BattleDPSView_DPSPanel->SetAtive(!mUIData.IsShowShop);
    // Skipped for the shop, so the panel's first folding waits until the screen opens without it.
    if (!mUIData.IsShowShop) mUIView->BattleDPSView_DPSPanel->SetData();
}

void UIPanelBattle::OnClose() {
    UIPanelBase::OnClose();
    EventManager::Instance().Unregister(BattleData::EVT_EXP_CHANGE, {this, &UIPanelBattle::RefreshExpWithAni});
    mUIView->UnitOpList_Main->DestroyAll();
    mUIView->EquipmentOpList_Main->DestroyAll();
}

// The hand's units sort by themselves, so whatever passes over them must do so too.
void UIPanelBattle::OnRefreshSorting(int newOrder) {
    // Both nodes need a Canvas of their own. A newOrder of 100 puts the two at 105.
    for (const Node* layer : {mUIView->BattleDPSView_DPSPanel->GetNode(), mUIView->Rct_MoveEquipment})
        layer->GetComponent<Canvas>()->SetSortingOrder(newOrder + ABOVE_HANDS);
}

UnitOpList* UIPanelBattle::UnitOL() const {
    return mUIView->UnitOpList_Main;
}

EquipmentOpList* UIPanelBattle::EquipmentOL() const {
    return mUIView->EquipmentOpList_Main;
}

Ref<ResBar> UIPanelBattle::CoinBar() const {
    return mUIView->ResBar_Coin;
}

void UIPanelBattle::EnableOp(bool enable) {
    UnitOL()->EnableOp(enable);
    EquipmentOL()->EnableOp(enable);
}

void UIPanelBattle::EnableBtnOp(bool enable) {
    // The mask is on while the buttons are off, hence the inversion.
    mUIView->Gob_BtnOpMask->SetActive(!enable);
}

void UIPanelBattle::EnableStartOp(bool enable) {
    // Affects the start button alone and leaves its node in place, whereas ShowInBattle hides the
    // node.
    mUIView->Btn_Start->SetEnabled(enable);
}

void UIPanelBattle::SetIsShop(bool isShop) {
    UnitOL()->SetIsShop(isShop);
    EquipmentOL()->SetIsShop(isShop);
}

void UIPanelBattle::SetStartText(const std::string& key) {
    LanguageExtension::SetLangText(mUIView->Txt_Start, key);
}

void UIPanelBattle::ShowInBattle() {
    mUIView->Btn_Start->GetNode()->SetActive(false);
    mUIView->Gob_InBattle->SetActive(true);
}

void UIPanelBattle::ShowLevelDisplay(bool show, int levelIndex) {
    mUIView->LevelDisplay_Level->GetNode()->SetActive(show);
    if (show) mUIView->LevelDisplay_Level->SetLevel(levelIndex);
}

void UIPanelBattle::ShowTreasureCheck(bool show, bool popOutNow) {
    mUIView->Btn_Check->GetNode()->SetActive(show);
    // popOutNow has an effect only together with show.
    if (show && popOutNow) OnClickCheck();
}

void UIPanelBattle::StartTimeCounting() {
    mUIView->Gob_LevelProgress->SetActive(true);
    // The bar starts full and the tween drains it evenly, so it is the clock as well as the
    // display: with 60 seconds it stands at 0.75 after 15, and its end raises DelTimeOut.
    mUIView->Img_LevelProgress->SetFillAmount(1);
    const auto seconds = static_cast<float>(BQGame::GetSettings<BattleSettings>().BattleSeconds);
    mTimer =
        Tween::Fill(mUIView->Img_LevelProgress, 0, seconds).Ease(Ease::Linear).Then(this, [this] { DelTimeOut(); });
}

void UIPanelBattle::StopTimeCounting() {
    // The handler goes as well as the tween, so DelTimeOut has to be set again before the next
    // countdown. Clearing it first means that ending the tween cannot raise it.
    DelTimeOut = {};
    mTimer.Kill();
    mUIView->Gob_LevelProgress->SetActive(false);
}

void UIPanelBattle::RefreshHero() {
    const PlayerData& player = PlayerData::Instance();
    // Without the hero's part in the run, the lock replaces the icon, the stars drop to 0 and no
    // icon is loaded. OnClickHero tests the same flag, so a locked head opens nothing.
    const bool takesPart = BattleData::Instance().PlayerAdditionOn;
    mUIView->Gob_HeroLock->SetActive(!takesPart);
    mUIView->Img_HeroIcon->GetNode()->SetActive(takesPart);
    mUIView->StarShower_Star->SetCount(takesPart ? player.CurHeroLevel() : 0);
    if (const DataHero* hero = takesPart ? TableHero::Instance().GetData(player.HeroInBattle()) : nullptr)
        BQUtils::LoadRes(mUIView->Img_HeroIcon, hero->HeroIcon);
}

void UIPanelBattle::RefreshPopulation(int current, int total) {
    mUIView->Txt_Population->SetText(Format("{0}/{1}", current, total));
}

void UIPanelBattle::RefreshPopulationRD() {
    mUIView->Gob_RDPopulation->SetActive(BattleData::Instance().HasNewPopulation());
}

void UIPanelBattle::RefreshDmgAddition(int addition) {
    // An addition of 25 reads "+25%"; at 0 or below the node is hidden, so the text set next is
    // not seen.
    mUIView->Gob_DmgAddition->SetActive(addition > 0);
    mUIView->Txt_DmgAddition->SetText(Format("+{0}%", addition));
}

void UIPanelBattle::RefreshBless() {
    mUIView->BlessList_Main->LoadData();
}

void UIPanelBattle::RefreshExp(bool immediately) {
    const BattleData& run = BattleData::Instance();
    mUIView->Txt_PlayerGrade->SetText(Format("Lv.{0}", run.Grade()));
    const DataGrade* current = TableGrade::Instance().GetData(run.Grade());
    // The top grade has no next one.
    const DataGrade* next = current ? TableGrade::Instance().Find(run.Grade() + 1) : nullptr;
    // ExpRequired counts from the start of the run, so the grade's own threshold is taken off both
    // numbers. With thresholds of 100 and 250 and 160 gained so far, the bar shows 60 of 150, a
    // ratio of 0.4. Without a next grade both numbers are 1, which gives a full bar and "Max" and
    // keeps the divisor from being 0.
    const int gained = next ? run.Exp() - current->ExpRequired : 1;
    const int needed = next ? next->ExpRequired - current->ExpRequired : 1;
    const float ratio = static_cast<float>(gained) / static_cast<float>(needed);
    const std::string text = next ? Format("EXP:{0}/{1}", gained, needed) : "Max";

    const Ref<Image> bar = mUIView->Img_Exp;
    // Holds its own copy of the text, because a tween may run it after this method has returned.
    const Action showText{this, [this, text] { mUIView->Txt_Exp->SetText(text); }};
    const auto fillTo = [bar](float amount) { return Tween::Fill(bar, amount, EXP_FILL_SECONDS).Ease(Ease::Linear); };
    if (immediately) {
        bar->SetFillAmount(ratio);
        showText();
    } else if (!next || bar->FillAmount() < ratio) {
        // The bar only has to grow, or to fill up at the top grade; the text changes when it
        // arrives.
        fillTo(ratio).Then(showText);
    } else {
        // A ratio that is not above the present fill is shown as passing into a new grade: from
        // 0.9 to 0.2 the bar fills to 1, drops to 0 and climbs to 0.2. The grade label has already
        // changed by then, while the text waits for the second fill.
        fillTo(1).Then(this, [=] {
            bar->SetFillAmount(0);
            fillTo(ratio).Then(showText);
        });
    }
}

// A run that has just been cleared leaves the bar as it stood, behind the result of the run that ended.
void UIPanelBattle::RefreshExpWithAni() {
    if (BattleData::Instance().CurChapterID() > 0) RefreshExp(false);
}

void UIPanelBattle::RefreshSpeedUpBtn() {
    const int uses = PlayerData::Instance().SpeedUpCount();
    mUIView->TabButton_SpeedUp->SetOn(BattleData::Instance().IsSpeedUp());
    LanguageExtension::SetLangText(mUIView->Txt_SpeedUpCount, "Game_SpeedLeft", CellUtils::AmountColor(uses > 0), uses);
}

void UIPanelBattle::OnClickStart() {
    // The handler runs first, so the statistics are reloaded from the rows as it leaves them.
    DelStart();
    mUIView->BattleDPSView_DPSPanel->RefreshDetails();
}

void UIPanelBattle::OnClickHero() {
    if (BattleData::Instance().PlayerAdditionOn)
        BQUtils::OpenPanel<UIPanelHeroDetail>({.HeroID = PlayerData::Instance().HeroInBattle()});
}

void UIPanelBattle::OnClickCheck() {
    const LevelConfig& level = LevelManager::Instance().CurConfig();
    BQUtils::OpenPanel<UIPanelTreasureCheck>({.EnemyTreasureIDs = level.TreasureIDs,
                                              .EnemyTreasureStars = level.TreasureStars,
                                              .EnemyAttrIDs = level.AttrIDs,
                                              .EnemyAttrRatios = level.AttrRatios});
}

void UIPanelBattle::OnToggleSpeedUp(int /*tabIndex*/) {
    // With no uses left, the toggle leaves the speed-up as it is and offers more uses instead.
    if (PlayerData::Instance().SpeedUpCount() < 1) {
        BQUtils::OpenPanel<UIPanelAddSpeedUp>();
    } else {
        BattleData& run = BattleData::Instance();
        // Flips the choice without spending a use; the button is redrawn from the new flag.
        run.SetIsSpeedUp(!run.IsSpeedUp());
        RefreshSpeedUpBtn();
        // Outside a battle just the flag changes. During one the game speed follows at once, 2 for
        // on and 1 for off, and DelSpeedUp is raised only when switching on.
        if (BattleField::Instance().IsInBattle()) {
            if (run.IsSpeedUp()) DelSpeedUp();
            CommonUtils::SetGameSpeed(run.IsSpeedUp() ? 2 : 1);
        }
    }
    // Hidden in both cases, since the player has found the button either way.
    UIUtils::HideHints(BattleHint::SPEED_UP);
}

}  // namespace threefold
