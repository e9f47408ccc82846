#include "soak/Monkey.h"

#include "net/protocol/MessageDispatcher.h"
#include "standin/device/DeviceSettings.h"

namespace threefold {
namespace {

constexpr int MONKEYS = 8;
constexpr int ACTIONS_BETWEEN_CHECKS = 250;
constexpr Vec2i SCREEN_SIZES[] = {{540, 960}, {540, 1200}, {720, 960}};

// Eight tests, so that the long form's 200,000 actions can run side by side. The odd ones have a late profile.
class MonkeyPlays : public testing::TestWithParam<int> {
protected:
    void Play(std::uint64_t seed) {
        Dice dice(seed);
        GameDriver game(
            {"DeviceSettings.AdSeconds=1", Format("DeviceSettings.SignInPlayer={0}", dice.OneIn(2) ? "alice" : "")},
            {.Seed = seed, .ScreenSize = dice.Among(SCREEN_SIZES), .SystemLocale = dice.OneIn(2) ? "en_US" : "zh_CN"});
        if (GetParam() % 2 == 1) SkipToLateGame(game);
        Monkey monkey(game, seed);
        // The interception lasts only until the next restart, so each one must renew it.
        monkey.Restart = [&] {
            game.Restart();
            DelayMessages();
        };
        monkey.Restart();

        for (int done = 0; done < SoakLength(250, 2500); done += ACTIONS_BETWEEN_CHECKS) {
            mLag = dice.OneIn(2) ? 0 : dice.Range(0.05f, 1.5f);
            standin::DeviceSettings::Instance().AdLoadFails = dice.OneIn(8);
            standin::DeviceSettings::Instance().AdDisplayFails = dice.OneIn(8);
            for (int action = 0; action < ACTIONS_BETWEEN_CHECKS; ++action) {
                monkey.Act();
                // The assertion leaves Play at the first failure, while the trail still shows the
                // moves that led to it.
                ASSERT_FALSE(HasFailure()) << monkey.Story();
            }
            // Without lag the waiting messages go out on the next frame, so the comparison does
            // not meet answers still held back.
            mLag = 0;
            SCOPED_TRACE(monkey.Story());
            ASSERT_TRUE(monkey.GoHome());
            ExpectAgreement(game.Server());
        }
        mReached.insert(monkey.Reached().begin(), monkey.Reached().end());
    }

    // On loopback an answer comes before the next tap can, which would hide what a slow network shows.
    void DelayMessages() {
        mUnderWay.clear();
        InterceptMessages([this](const CmdData& packet) { mUnderWay.emplace_back(Time::Unscaled(), packet); });
        AfterEachFrame([this] {
            // Only the front is tested, so messages keep their order even when the lag changes.
            // One that came at 10.0 with a lag of 0.5 goes out on the first frame from 10.5 on.
            for (; !mUnderWay.empty() && mUnderWay.front().first + mLag <= Time::Unscaled(); mUnderWay.pop_front())
                MessageDispatcher::Instance().Dispatch(mUnderWay.front().second);
        });
    }

    float mLag = 0;
    std::deque<std::pair<float, CmdData>> mUnderWay;
    std::set<std::string> mReached;
};

TEST_P(MonkeyPlays, WithoutAnErrorOrADeadEnd) {
    // Gives each test its own seeds: seed 3 in test 5 plays 3 * 8 + 5 = 29.
    ForEachSeed(SoakLength(1, 10), [this](std::uint64_t seed) { Play(seed * MONKEYS + GetParam()); });
    std::cout << "Reached:";
    for (const std::string& screen : mReached) std::cout << ' ' << screen;
    std::cout << std::endl;
}

INSTANTIATE_TEST_SUITE_P(Soak, MonkeyPlays, testing::Range(0, MONKEYS));

}  // namespace
}  // namespace threefold
