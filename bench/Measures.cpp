#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <ranges>
#include <stdexcept>
#include <thread>

#include "AutoPlayer.h"
#include "Figures.h"
#include "battle/field/BattleField.h"
#include "battle/field/MapGrids.h"
#include "battle/unit/BattleUnit.h"
#include "data/PlayerData.h"
#include "data/tables/AllTables.h"
#include "engine/app/FrameService.h"
#include "engine/core/Files.h"
#include "engine/core/Format.h"
#include "engine/render/DrawList.h"
#include "engine/render/Stage.h"
#include "framework/helpers/BQUtils.h"
#include "play/screens/ScreenCatalog.h"
#include "sdk/purchase/OrderCache.h"
#include "standin/server/Account.h"
#include "ui/battle/screen/UIPanelBattle.h"

namespace threefold {
namespace {

constexpr int UNITS_A_SIDE = MapGrids::PLACABLE_LINE;

template <class Table>
auto RowsOf() {
    return std::vector(Table::Instance().begin(), Table::Instance().end());
}

// A line of /proc/self/status, in megabytes.
double Memory(std::string_view field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(field)) return std::stod(line.substr(field.size() + 1)) / 1024;
    throw std::runtime_error("the memory in use cannot be read");
}

void ForgetPeakMemory() {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << 5;
}

// Gives the number of draw calls. Off screen, presenting a frame waits for its last pixel.
int DrawFrame(GameDriver& game) {
    return static_cast<int>(game.App().Draw().Batches().size());
}

// Does the part of drawing that finds out which pictures and glyphs are needed, and leaves out the slow rest.
void BatchOnly(DrawList& list) {
    list.Clear();
    Stage::Draw(list);
}

// Every chapter is passed, and every hero and treasure is owned.
void SignInLate(GameDriver& game) {
    game.SkipToHome({});
    ItemPairs items;
    for (const DataHero& hero : TableHero::Instance()) items.push_back({hero.HeroID, 500});
    for (const DataTreasure& treasure : TableTreasure::Instance()) items.push_back({treasure.TreasureID, 20});
    const auto chapters = std::ranges::count(RowsOf<TableChapter>(), false, &DataChapter::IsGuide);
    game.SkipToHome({.PassedChapters = static_cast<int>(chapters), .Diamonds = 99'999},
                    [&](standin::Account& account) { account.Grant(items); });
    game.Wait(1);
}

// A data folder with such a player in it. A game that starts on it opens only one window, as the real program does.
struct LateProfile : TemporaryFolder {
    LateProfile() {
        GameDriver game({}, {.DataFolder = Path()});
        SignInLate(game);
    }
    AppOptions WithWindow() const { return {.DataFolder = Path(), .HasWindow = true}; }
};

// Fills the board of a real level with units of the two highest levels, each with all the equipment that it can wear.
void StartFullFight(GameDriver& game, int round) {
    AutoPlayer(game).StartChapter(PlayerData::FIRST_CHAPTER_ID + round);
    auto cards = RowsOf<TableUnitCard>();
    std::erase_if(cards, [](const DataUnitCard& card) { return card.Level < 3; });
    const auto pieces = RowsOf<TableEquipment>();

    BattleField& field = BattleField::Instance();
    field.ClearMap();
    for (int index = 0; index < 2 * UNITS_A_SIDE; ++index) {
        const bool isPlayer = index < UNITS_A_SIDE;
        BattleUnit* unit = field.CreateBattleUnit(cards[(index + round) % cards.size()].UnitID,
                                                  isPlayer ? BattleCamp::Player : BattleCamp::Opponent);
        for (int slot = 0; slot < EquipmentManager::SLOT_COUNT; ++slot)
            unit->UnitEquipmentMgr().AppendEquipment(
                pieces[(index * EquipmentManager::SLOT_COUNT + slot) % pieces.size()].EquipmentID);
        field.Map()->FillCellByNum(index % UNITS_A_SIDE + 1, unit, isPlayer);
    }
    // A player has looked at the board before starting.
    game.Wait(1);
    game.App().Draw();
    BQUtils::GetPanel<UIPanelBattle>()->OnClickStart();
    if (field.AllUnits().size() < 2 * UNITS_A_SIDE) throw std::runtime_error("the full fight did not start");
}

// The milliseconds of each frame in the thick of the fight; its end, with few units left, would flatter the figures.
std::vector<double> TimeFights(GameDriver& game, int rounds, const std::function<void()>& draw) {
    constexpr int THICK_FRAMES = 720;
    std::vector<double> frames;
    game.SkipToHome({.PassedChapters = rounds});
    for (int round = 0; round < rounds; ++round) {
        StartFullFight(game, round);
        Stopwatch watch;
        for (int frame = 0; frame < THICK_FRAMES && BattleField::Instance().IsInBattle(); ++frame) {
            game.Step();
            draw();
            frames.push_back(watch.Lap());
        }
    }
    return frames;
}

// Finds the slowest of the frames that a screen sample steps. It draws those in which much was made, and a few of
// the others, into which then falls the decoding of all the pictures since.
class FrameWatch : public FrameService {
public:
    FrameWatch() : FrameService(FramePhase::Overlay) {}
    double SlowestFrame() const { return mSlowest; }

private:
    static constexpr double QUIET_MILLISECONDS = 1.5;
    static constexpr int FRAMES_PER_DRAWING = 16;

    void Step() override {
        BatchOnly(mList);
        const double work = mWatch.Lap();
        if (++mFrames % FRAMES_PER_DRAWING == 0 || work > QUIET_MILLISECONDS) Application::Current().Draw();
        mSlowest = std::max(mSlowest, work + mWatch.Lap());
    }

    DrawList mList;
    Stopwatch mWatch;
    int mFrames = 0;
    double mSlowest = 0;
};

// The real program in a process of its own. It is a debug run, because only that logs what it is doing.
class RealProgram {
public:
    explicit RealProgram(const std::filesystem::path& dataFolder) : mLog(dataFolder / "log.txt") {
        std::filesystem::remove(mLog);
        const std::string program = std::filesystem::read_symlink("/proc/self/exe").replace_filename("threefold");
        const char* arguments[] = {
            program.c_str(), "--data-dir", dataFolder.c_str(), "--set", "GameSettings.IsDebug=true", nullptr};
        if (posix_spawn(&mProcess, program.c_str(), nullptr, nullptr, const_cast<char**>(arguments), environ) != 0)
            throw std::runtime_error("cannot start " + program);
    }
    RealProgram(const RealProgram&) = delete;
    ~RealProgram() {
        kill(mProcess, SIGTERM);
        waitpid(mProcess, nullptr, 0);
    }

    // Until the log has lines with these words, in this order.
    void WaitForLines(std::initializer_list<std::string_view> lines) const {
        std::size_t at = 0;
        for (const std::string_view words : lines) {
            const std::size_t from = at;
            for (int tries = 0; (at = ReadFile(mLog).value_or("").find(words, from)) == std::string::npos; ++tries) {
                if (tries > 5000) throw std::runtime_error(Format("the program never logged \"{0}\"", words));
                std::this_thread::sleep_for(std::chrono::milliseconds(4));
            }
        }
    }

    double MainThreadMilliseconds() const {
        double nanoseconds = 0;
        std::ifstream(Format("/proc/{0}/schedstat", mProcess)) >> nanoseconds;
        return nanoseconds / 1e6;
    }

private:
    std::filesystem::path mLog;
    pid_t mProcess = 0;
};

}  // namespace

// First, while the process holds nothing of another game.
MEASURE(HundredLevels) {
    const LateProfile profile;
    GameDriver game({}, profile.WithWindow());
    game.WaitForHome();
    DrawFrame(game);
    AutoPlayer player(game, {.Picks = AutoPlayer::Style::Collector, .FightStep = 0.1f});
    player.Stepped = [&game, list = DrawList(), steps = 0]() mutable {
        BatchOnly(list);
        if (++steps % 30 == 0) DrawFrame(game);
    };
    double atTenth = 0;
    int runs = 0;
    for (auto _ : state) {
        for (int level = 1; level <= 100; ++level) {
            if (player.IsRunOver())
                player.StartChapter(PlayerData::FIRST_CHAPTER_ID +
                                    runs++ % PlayerData::Instance().UnlockedChapterCount());
            player.PlayLevel();
            if (level == 10) atTenth = Memory("VmRSS");
        }
    }
    state.counters["levels_peak"] = Memory("VmHWM");
    state.counters["growth"] = 100 * (Memory("VmRSS") / atTenth - 1);
    state.SetLabel(
        Format("{0} runs; {1:F0} MB at the 10th level, {2:F0} MB at the 100th", runs, atTenth, Memory("VmRSS")));
}

MEASURE(FirstOpenings) {
    ForgetPeakMemory();
    GameDriver game({}, {.HasWindow = true});
    std::vector<std::pair<double, std::string>> openings;
    const auto open = [&](const ScreenSample& sample) {
        DrawFrame(game);
        const FrameWatch watch;
        sample.Open(game);
        game.Wait(0.8f);
        openings.emplace_back(watch.SlowestFrame(), sample.Name);
        game.Screenshot(sample.Name);
    };
    for (auto _ : state) TourScreens(game, SystemLanguage::English, open);

    std::ranges::sort(openings, std::greater());
    std::string label = Format("of {0} samples:", openings.size());
    for (const auto& [time, name] : openings | std::views::take(4)) label += Format(" {0} {1:F0},", name, time);
    state.counters["opening"] = openings.front().first;
    state.counters["screens_peak"] = Memory("VmHWM");
    state.SetLabel(Format("{0} median {1:F0}", label, openings[openings.size() / 2].first));
}

MEASURE(FightUpdate) {
    GameDriver game;
    std::vector<double> frames;
    for (auto _ : state) frames = TimeFights(game, 3, [&] { game.App().Draw(); });
    state.counters["update_mean"] = Mean(frames);
    state.counters["update_p99"] = Percentile(frames, 99);
    state.SetLabel(Format("{0} frames", frames.size()));
}

MEASURE(FightUndrawn) {
    GameDriver game;
    for (auto _ : state) state.counters["speed"] = 1000 * Driver::FRAME / Mean(TimeFights(game, 3, [] {}));
}

MEASURE(FightFrame) {
    GameDriver game({}, {.HasWindow = true});
    std::vector<double> frames;
    int calls = 0;
    for (auto _ : state) frames = TimeFights(game, 1, [&] { calls = std::max(calls, DrawFrame(game)); });
    game.Screenshot("FullFight");
    state.counters["fight_frame"] = Mean(frames);
    state.counters["fight_calls"] = calls;
    state.SetLabel(Format("{0} frames, 99th percentile {1:F1} ms", frames.size(), Percentile(frames, 99)));
}

MEASURE(HomeFrame) {
    const LateProfile profile;
    GameDriver game({}, profile.WithWindow());
    game.WaitForHome();
    game.Wait(1);
    std::vector<double> frames;
    int calls = DrawFrame(game);
    for (auto _ : state) {
        for (Stopwatch watch; frames.size() < 240; frames.push_back(watch.Lap())) {
            game.Step();
            calls = std::max(calls, DrawFrame(game));
        }
    }
    game.Screenshot("Home");
    state.counters["home_frame"] = Mean(frames);
    state.counters["home_calls"] = calls;
    state.SetLabel(Format("99th percentile {0:F1} ms", Percentile(frames, 99)));
}

MEASURE(ProcessStart) {
    const LateProfile profile;
    for (auto _ : state) {
        Stopwatch watch;
        const RealProgram program(profile.Path());
        // The home screen asks for the mail as it opens, and the answer is read once its first frame has been drawn.
        // The launcher's prescribed last 0.3 seconds, in which its bar glides to the end, are not counted.
        program.WaitForLines({"==== load end", "接收消息"});
        state.counters["start"] = watch.Lap();

        std::this_thread::sleep_for(std::chrono::seconds(1));
        const double before = program.MainThreadMilliseconds();
        watch.Lap();
        std::this_thread::sleep_for(std::chrono::seconds(1));
        state.counters["main_thread"] = 100 * (program.MainThreadMilliseconds() - before) / watch.Lap();
    }
}

MEASURE(SaveProfile) {
    GameDriver game;
    SignInLate(game);
    PlayerData& player = PlayerData::Instance();
    for (const DataHero& hero : TableHero::Instance()) player.AddHero(hero.HeroID);
    for (const DataEquipmentAwake& slot : TableEquipmentAwake::Instance())
        player.AddEquimentAwake(slot.EquipmentID, slot.AwakeID, TableAffix::Instance().begin()->AffixID, 10);
    for (const DataLevel& level : TableLevel::Instance()) player.AddNote(level.LevelID);

    std::vector<double> saves;
    for (auto _ : state) {
        for (Stopwatch watch; saves.size() < 1000; saves.push_back(watch.Lap()))
            player.SetSpeedUpCount(static_cast<int>(saves.size()));
    }
    state.counters["save"] = Mean(saves);
}

// An order is cached with its token as the store hands it over, and leaves the cache once it is settled.
MEASURE(SavePurchase) {
    GameDriver game;
    std::vector<double> saves, removals;
    for (auto _ : state) {
        while (saves.size() < 200) {
            const std::string orderId = Format("GPA.{0}", saves.size());
            Stopwatch watch;
            OrderCache::SaveOrder({{{"purchase_token", "a token of the store"}, {"order_id", orderId}}});
            saves.push_back(watch.Lap());
            OrderCache::Remove(orderId);
            removals.push_back(watch.Lap());
        }
    }
    state.counters["order_save"] = Mean(saves);
    state.counters["order_removal"] = Mean(removals);
}

}  // namespace threefold
