#include "battle/BattleSettings.h"
#include "battle/RandomDraw.h"
#include "battle/bonus/AttrBonus.h"
#include "battle/field/BattleField.h"
#include "battle/field/MapGrids.h"
#include "battle/run/BattleData.h"
#include "battle/run/PlayerArmyManager.h"
#include "battle/unit/BattleUnit.h"
#include "data/tables/BonusTables.h"
#include "data/tables/UnitTables.h"
#include "engine/core/Random.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/CommonUtils.h"
#include "framework/helpers/UIUtils.h"
#include "skills/blessings/BlessLogicBase.h"
#include "skills/blessings/BlessTargetPicker.h"
#include "skills/core/KindCache.h"
#include "skills/core/SkillManager.h"
#include "ui/battle/hand/UnitCard.h"
#include "ui/battle/screen/UIPanelBattle.h"

namespace threefold {
namespace {

// A blessing that does the same to each unit that its picker finds.
class UnitBlessLogic : public BlessLogicBase {
    void ApplyBless(const DataBless& data, int count) final {
        for (BattleUnit* unit : BlessTargetPicker::Instance().Pick(data.TargetPicker))
            ApplyBlessToUnit(unit, data, count);
    }
};

class BlessLogicChangeAttr : public UnitBlessLogic {
    void ApplyBlessToUnit(BattleUnit* unit, const DataBless& data, int count) override {
        ForEachAttrBonus(data, [&](const AttrBonus& bonus) {
            if (bonus.Value != 0) unit->UnitAttr().ChangeBaseAttr(bonus.Name, count * bonus.Value);
            if (bonus.Ratio != 0) unit->UnitAttr().ChangeRatioAttr(bonus.Name, count * bonus.Ratio);
        });
    }
};
REGISTER_CLASS(BlessLogicBase, BlessLogicChangeAttr)

class BlessLogicAddSkill : public UnitBlessLogic {
    void ApplyBlessToUnit(BattleUnit* unit, const DataBless& data, int) override {
        unit->UnitSkillMgr().AddSkills(data.AttrVals);
    }
};
REGISTER_CLASS(BlessLogicBase, BlessLogicAddSkill)

// Turns one unit into a random one of the next level, without using up any copies.
class BlessLogicUpgradeUnit : public BlessLogicBase {
    void ApplyBless(const DataBless&, int) override {
        const bool isHandFirst = Random::Range(0, 100) >= 50;
        if (isHandFirst && UpgradeOne(PlayerArmyManager::Instance().HandCards())) return;
        if (UpgradeOne(BattleField::Instance().Map()->GetTakenCells(BattleCamp::Player))) return;
        if (!isHandFirst) UpgradeOne(PlayerArmyManager::Instance().HandCards());
    }

    // A place is a cell or a card of the hand.
    template <class Place>
    static bool UpgradeOne(std::vector<Place*> places) {
        const int maxLevel = BQGame::GetSettings<BattleSettings>().MaxUnitLevel;
        std::erase_if(places,
                      [&](const Place* place) { return !place->MyUnit() || place->MyUnit()->Level() >= maxLevel; });
        if (places.empty()) return false;
        Place* place = RandomDraw(places, 1).front();

        std::vector<int> upgradeIDs;
        for (const DataUnitCard& card : TableUnitCard::Instance()) {
            if (card.Level == place->MyUnit()->Level() + 1) upgradeIDs.push_back(card.UnitID);
        }
        if (upgradeIDs.empty()) return false;
        place->UpgradeUnit(RandomDraw(upgradeIDs, 1).front(), 0);
        return true;
    }
};
REGISTER_CLASS(BlessLogicBase, BlessLogicUpgradeUnit)

// A gift whose tier is drawn from the row's AttrIDs, with its AttrVals as the weights.
class GiftBlessLogic : public BlessLogicBase {
    virtual void Give(int tier) const = 0;

    void ApplyBless(const DataBless& data, int) final {
        OrderedMap<int, float> weights;
        for (size_t i = 0; i < data.AttrIDs.size(); ++i)
            weights[data.AttrIDs[i]] = static_cast<float>(EntryOrZero(data.AttrVals, i));
        if (!weights.empty()) Give(CommonUtils::RandomPick(weights));
    }
};

class BlessLogicGetUnit : public GiftBlessLogic {
    void Give(int level) const override { UIUtils::GetRandomUnit(level, nullptr); }
};
REGISTER_CLASS(BlessLogicBase, BlessLogicGetUnit)

class BlessLogicGetEquipment : public GiftBlessLogic {
    void Give(int quality) const override { UIUtils::GetRandomEquipment(quality, nullptr); }
};
REGISTER_CLASS(BlessLogicBase, BlessLogicGetEquipment)

class BlessLogicAddGrade : public BlessLogicBase {
    void ApplyBless(const DataBless&, int) override {
        BattleData& run = BattleData::Instance();
        MapGrids& map = *BattleField::Instance().Map();
        run.AddGrade();
        if (const auto screen = BQUtils::GetPanel<UIPanelBattle>())
            screen->RefreshPopulation(map.PlayerCount(), run.Population());
        map.SetPlayerLimit(run.Population());
    }
};
REGISTER_CLASS(BlessLogicBase, BlessLogicAddGrade)

// These two only have a value, which the level's reward asks for.
class BlessLogicGetExp : public BlessLogicBase {};
REGISTER_CLASS(BlessLogicBase, BlessLogicGetExp)

class BlessLogicGetCoin : public BlessLogicBase {};
REGISTER_CLASS(BlessLogicBase, BlessLogicGetCoin)

}  // namespace

std::unique_ptr<BlessLogicBase> BlessLogicBase::Create(BlessType type) {
    return CreateKind<BlessLogicBase>(type);
}

int BlessLogicBase::GetBlessVal(const DataBless& data, int count) const {
    return count * EntryOrZero(data.AttrVals, 0);
}

}  // namespace threefold
