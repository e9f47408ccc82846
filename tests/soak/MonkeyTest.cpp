#include "soak/Monkey.h"

namespace threefold {
namespace {

constexpr int MONKEYS = 8;
constexpr int ACTIONS_BETWEEN_CHECKS = 250;

// Eight tests, so that the long form's 200,000 actions can run side by side. The odd ones have a late profile.
class MonkeyPlays : public testing::TestWithParam<int> {};

TEST_P(MonkeyPlays, WithoutAnErrorOrADeadEnd) {
    std::set<std::string> reached;
    ForEachSeed(SoakLength(1, 10), [&](std::uint64_t round) {
        const std::uint64_t seed = round * MONKEYS + GetParam();
        Dice dice(seed);
        GameDriver game({"DeviceSettings.AdSeconds=1",
                         dice.OneIn(2) ? "DeviceSettings.SignInPlayer=alice" : "DeviceSettings.SignInPlayer="},
                        {.Seed = seed,
                         .ScreenSize = dice.Among(std::array<Vec2i, 3>{{{540, 960}, {540, 1200}, {720, 960}}}),
                         .SystemLocale = dice.OneIn(2) ? "en_US" : "zh_CN"});
        if (GetParam() % 2 == 1) SkipToLateGame(game);

        Monkey monkey(game, seed);
        for (int action = 1; action <= SoakLength(250, 2500); ++action) {
            monkey.Act();
            ASSERT_FALSE(HasFailure()) << monkey.Story();
            if (action % ACTIONS_BETWEEN_CHECKS != 0) continue;
            SCOPED_TRACE(monkey.Story());
            ASSERT_TRUE(monkey.GoHome());
            ExpectAgreement(game.Server());
        }
        reached.insert(monkey.Reached().begin(), monkey.Reached().end());
    });
    std::cout << "Reached:";
    for (const std::string& screen : reached) std::cout << ' ' << screen;
    std::cout << std::endl;
}

INSTANTIATE_TEST_SUITE_P(Soak, MonkeyPlays, testing::Range(0, MONKEYS));

}  // namespace
}  // namespace threefold
