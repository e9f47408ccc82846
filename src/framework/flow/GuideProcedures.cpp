/*
 * Acts on the real screens as the steps of a guide are reported done. GuideManager creates one of
 * these scripts by its registered name and calls OnGuideStepDone with a step index that counts
 * from zero; a switch turns that index into a call on a panel. The scripts hold no state of their
 * own, so each step relies on the screens that the earlier steps have opened. After a quit,
 * OnGuideResumed rebuilds the screen that the next step needs.
 */
#include "battle/run/BattleData.h"
#include "engine/core/Registry.h"
#include "framework/flow/GuideManager.h"
#include "framework/services/UIManager.h"
#include "ui/battle/details/UIPanelUnitDetail.h"
#include "ui/battle/hand/UnitCard.h"
#include "ui/battle/hand/UnitOpList.h"
#include "ui/battle/heroes/UIPanelHero.h"
#include "ui/battle/heroes/UIPanelHeroObtain.h"
#include "ui/battle/picks/UIPanelEquipmentObtain.h"
#include "ui/battle/picks/UIPanelUnitChoose.h"
#include "ui/battle/picks/UIPanelUnitUpgrade.h"
#include "ui/battle/screen/UIPanelBattle.h"
#include "ui/battle/screen/UIPanelResult.h"
#include "ui/battle/treasures/UIPanelTreasure.h"
#include "ui/battle/treasures/UIPanelTreasureDetail.h"
#include "ui/battle/treasures/UIPanelTreasureObtain.h"
#include "ui/home/main/UIPanelMain.h"

namespace threefold {
namespace {

// Tab numbers for UIPanelMain::ForceClickTab, which must agree with the numbering used there.
constexpr int HERO_TAB = 0;
constexpr int TREASURE_TAB = 1;
constexpr int CHAPTER_TAB = 2;
// The first step of each home guide that is shown over the collection, after its draw.
constexpr int COLLECTION_STEP = 4;

// Looks the panel up without opening it, so a step must come when its screen is already there.
template <class T>
Ref<T> Panel() {
    return UIManager::Instance().GetPanel<T>();
}

// Home pages are reached through the main panel that holds them, so that panel has to exist first.
template <class T>
Ref<T> HomePage() {
    return Panel<UIPanelMain>()->GetSubPanel<T>();
}

// The guide goes on only when the chest has been emptied. After a summon that the server refused there is none, and
// the overlay would wait for ever.
void OpenChest(ObtainPopup* popup) {
    // CancelGuide sets the manager's guide index to -1 while its OnGuideStepDone is still running.
    // That method keeps its own copy of the index, so the step is still logged under the right
    // guide.
    if (!popup || !popup->IsOpened()) return GuideManager::Instance().CancelGuide();
    popup->ForceOpenChest();
}

// The walk through a first battle. Nothing starts this guide: the battle hints have taken its place.
class GuideProcedure001 : public GuideProcedureBase {
public:
    void OnGuideStepDone(int stepIndex) override {
        const Ref<UIPanelBattle> battle = Panel<UIPanelBattle>();
        // Comes before the switch, so it also runs for the steps that have no case.
        battle->EnableBtnOp(false);
        // clang-format off
        switch (stepIndex) {
            case 2: case 11: case 15: return battle->OnClickStart();
            case 3: return Panel<UIPanelUnitChoose>()->ForceClick(1);
            case 4: case 7: return battle->UnitOL()->GetAllCards().at(0)->ClickCard();
            case 5: case 8: return Panel<UIPanelUnitDetail>()->ForceClickUpgrade();
            case 6: return Panel<UIPanelUnitUpgrade>()->ForceClick(1);
            case 9: return Panel<UIPanelUnitUpgrade>()->ForceClick(0);
            case 12: return TakeEquipment();
            case 16: return Panel<UIPanelResult>()->ForceDouble();
        }
        // clang-format on
    }

private:
    // Closes the popup, then puts the first card on the list at (2, 1). The change is made to a
    // local list and reaches the battle data only through SaveCards. An empty list makes at(0)
    // throw, and then nothing is saved.
    static void TakeEquipment() {
        Panel<UIPanelEquipmentObtain>()->PopOut();
        std::vector<CardData> cards = BattleData::Instance().CardList();
        cards.at(0).Coord = {2, 1};
        BattleData::Instance().SaveCards(std::move(cards));
    }
};

// Draws a first treasure and equips it.
class GuideProcedure002 : public GuideProcedureBase {
public:
    void OnGuideStepDone(int stepIndex) override {
        // Step 5 has no case: the guide moves on and the script presses nothing.
        switch (stepIndex) {
            case 0:
                return Panel<UIPanelMain>()->ForceClickTab(TREASURE_TAB);
            case 1:
                return HomePage<UIPanelTreasure>()->ForceClickOne();
            case 2:
                return OpenChest(Panel<UIPanelTreasureObtain>());
            case 3:
                // The popup goes first, then the page moves to the same position that
                // OnGuideResumed uses, so step 4 finds the collection alike on both ways in.
                Panel<UIPanelTreasureObtain>()->PopOut();
                return HomePage<UIPanelTreasure>()->ForceToPos(0.4f);
            case 4:
                // Takes the first entry of the settings' list, which therefore must not be empty.
                return HomePage<UIPanelTreasure>()->ForceChooseTreasure(
                    GuideManager::Instance().Settings().GuideTreasureList.at(0));
            case 6:
                return Panel<UIPanelTreasureDetail>()->ForceEquip();
            case 7:
                return Panel<UIPanelMain>()->ForceClickTab(CHAPTER_TAB);
        }
    }

    void OnGuideResumed(int stepIndex) override {
        // At step 4 the draw is already over, so only the tab of step 0 and the page position of
        // step 3 are set up again. Any other step finds the screens as they are.
        if (stepIndex != COLLECTION_STEP) return;
        Panel<UIPanelMain>()->ForceClickTab(TREASURE_TAB);
        HomePage<UIPanelTreasure>()->ForceToPos(0.4f);
    }
};

// Draws the fragments of a second hero and levels that hero up.
class GuideProcedure003 : public GuideProcedureBase {
public:
    void OnGuideStepDone(int stepIndex) override {
        switch (stepIndex) {
            case 0:
                return Panel<UIPanelMain>()->ForceClickTab(HERO_TAB);
            case 1:
                return HomePage<UIPanelHero>()->ForceClickOne();
            case 2:
                return OpenChest(Panel<UIPanelHeroObtain>());
            case 3:
                return Panel<UIPanelHeroObtain>()->PopOut();
            case 4:
                // The hero also comes from the first entry of a settings list, so that list needs
                // at least one.
                return HomePage<UIPanelHero>()->ForceChooseHero(
                    GuideManager::Instance().Settings().GuideHeroFragmentList.at(0));
            case 6:
                HomePage<UIPanelHero>()->OnClickLevelUp();
                return Panel<UIPanelMain>()->CheckUserInfoBtn();
        }
    }

    void OnGuideResumed(int stepIndex) override {
        // The tab alone is enough here, since step 3 of this guide moves no page.
        if (stepIndex == COLLECTION_STEP) Panel<UIPanelMain>()->ForceClickTab(HERO_TAB);
    }
};

}  // namespace

// The class name is the lookup key: guide index 1 asks for GuideProcedure002. Renaming a class or
// leaving out its line here cuts the guide off from its script.
REGISTER_CLASS(GuideProcedureBase, GuideProcedure001)
REGISTER_CLASS(GuideProcedureBase, GuideProcedure002)
REGISTER_CLASS(GuideProcedureBase, GuideProcedure003)

}  // namespace threefold
