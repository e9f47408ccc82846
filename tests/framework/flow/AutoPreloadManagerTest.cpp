/*
 * Checks which resource names are collected for preloading, and that the background loading can be
 * halted and taken up again. The loading is observed from outside, by asking the resource manager
 * for an asset and seeing how quickly it answers.
 */
#include "framework/flow/AutoPreloadManager.h"

#include <gmock/gmock.h>

#include "data/tables/SkillTables.h"
#include "data/tables/UnitTables.h"
#include "framework/flow/PreloadNames.h"
#include "framework/services/ResourceManager.h"
#include "support/FrameworkDriver.h"

namespace threefold {
namespace {

// An asset counts as cached if its callback runs before the request returns. No frame may pass in
// between, and the probe itself requests the asset.
bool IsCached(const std::string& name) {
    const Object caller;
    bool answered = false;
    ResourceManager::Instance().LoadResAsync<Asset>(name, {&caller, [&](const Asset*) { answered = true; }});
    return answered;
}

TEST(PreloadNames, ListsLowFiguresAndAUnitsOwnCarriersOnce) {
    const Driver driver;
    TableUnitCard::Instance().Clear();
    TableUnitCard::Instance().Merge("UnitID,Level\n1,-1\n2,0\n3,3\n4,2");
    TableSkillCarrier::Instance().Merge("SkillID,CarrierPrefab\n301,Arrow\n302,\n303,Arrow\n201,Bomb");
    PreloadNames names;
    names.AddBattleBasics();
    // Unit 0 adds nothing. Unit 3 brings Arrow once, although skills 301 and 303 both name it; the
    // empty prefab of 302 is skipped, and Bomb belongs to a skill of neither unit.
    for (const int unitID : {0, 4, 3}) names.AddUnitRes(unitID);
    EXPECT_THAT(names.List(), testing::ElementsAre("BattleUnit", "UnitShadow", "Mat_UnitNormal", "Mat_UnitFrozen",
                                                   "Avatar_2", "Avatar_4", "Avatar_3", "Arrow"));
}

TEST(AutoPreloadManager, PausesAndThenReachesTheEndOfItsLists) {
    FrameworkDriver game({"GameSettings.MapCount=2"});
    AutoPreloadManager::Instance().StartLoading();
    // The first item is already under way and still arrives; the next must not start.
    AutoPreloadManager::Instance().StopLoading();
    game.Wait(1);
    EXPECT_TRUE(IsCached("QualityBg_0"));
    EXPECT_FALSE(IsCached("QualityBg_1"));

    AutoPreloadManager::Instance().StartLoading();
    game.Wait(15);
    // MapCount is 2, so the second background ends the list.
    EXPECT_TRUE(IsCached("BG002"));
    EXPECT_FALSE(IsCached("BG003"));
}

}  // namespace
}  // namespace threefold
