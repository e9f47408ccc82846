/*
 * Loads each table of AllTables through a running game, then one table by itself from its folder.
 */
#include <gmock/gmock.h>

#include <boost/mp11/algorithm.hpp>

#include "data/tables/AllTables.h"
#include "framework/kernel/TableManager.h"
#include "support/FrameworkDriver.h"

namespace threefold {
namespace {

TEST(Tables, EverySheetMatchesItsRowClass) {
    FrameworkDriver game;
    boost::mp11::mp_for_each<AllTables>([]<class Table>(const Table& unloaded) {
        EXPECT_NE(TableManager::Instance().GetTable<Table>(), nullptr) << unloaded.Name();
    });
}

TEST(Tables, LoadWithoutAnApplication) {
    // The driver is a temporary that ends with this statement, so its application is gone when
    // Load runs.
    const std::string folder = FrameworkDriver().App().ContentFolder() / "tables";
    TableHero heroes;
    EXPECT_TRUE(heroes.Load(folder));
}

}  // namespace
}  // namespace threefold
