// Plays the chapters and the endless challenge over many seeds and prints how the runs went. See docs/balance.md.

#include <fmt/format.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <numeric>
#include <span>
#include <thread>

#include "AutoPlayer.h"
#include "SampleAccount.h"
#include "data/PlayerData.h"
#include "engine/core/Log.h"
#include "support/GameDriver.h"

namespace threefold {
namespace {

using LevelReport = AutoPlayer::LevelReport;

// Distinct from real chapters, which count from 1.
constexpr int ENDLESS = 0;  // In place of a chapter's number.
constexpr int CHAPTERS_BEFORE_ENDLESS = 5;
// Bounds in seconds, both inclusive, of a fight that counts as well paced.
constexpr float SHORT_FIGHT = 8, LONG_FIGHT = 45;

// What to play and how. The values here hold wherever the command line gives no option.
struct Survey {
    std::vector<int> Chapters{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, ENDLESS};
    std::vector<SampleAccount> Accounts{SampleAccount::New, SampleAccount::Earned, SampleAccount::Grown};
    AutoPlayer::Options Player;
    std::filesystem::path ContentFolder;
    int Seeds = 30;
    int FirstSeed = 1;
    // The library may give 0 when it cannot tell. PlayAllSeeds then still works, one run at a
    // time.
    int Jobs = static_cast<int>(std::thread::hardware_concurrency());
    bool ShowsLevels = false;
};

// Plain data, as a child process fills it in shared memory.
struct RunReport {
    // The shared pages start as zeros and no constructor runs on them, so every default in here
    // and in LevelReport has to be zero. A child that dies early thus leaves an incomplete report.
    bool IsComplete = false;
    int LoggedErrors = 0;
    std::size_t LevelCount = 0;
    // A fixed array, because the memory of a vector would belong to the child and be lost with it.
    // Its size also caps the levels of a run.
    std::array<LevelReport, 200> Reports{};

    std::span<const LevelReport> Levels() const { return {Reports.data(), LevelCount}; }
    bool IsSound() const { return IsComplete && LoggedErrors == 0; }
};

// Runs in a child process and leaves its result in the shared report. An exception is printed and
// leaves IsComplete false, while the levels finished before it remain.
void Play(const Survey& survey, int chapter, SampleAccount account, int seed, RunReport& run) {
    const auto complain = [=](std::string_view text) {
        fmt::print(stderr, "chapter {}, {} account, seed {}: {}\n", chapter, EnumName(account), seed, text);
    };
    Log::SetListener([&](LogLevel level, std::string_view text) {
        // Counts every error but prints only the first, so that one fault does not flood the
        // output.
        if (level == LogLevel::Error && run.LoggedErrors++ == 0) complain(text);
    });
    try {
        // Far apart, as the driver counts the seed up when it restarts the game.
        GameDriver game({}, {.ContentFolder = survey.ContentFolder, .Seed = 1'000'003u * seed + 1'009u * chapter});
        Log::SetEnabled(false);
        // Chapter 3, for example, needs two passed chapters.
        SignInAs(game, account, chapter == ENDLESS ? CHAPTERS_BEFORE_ENDLESS : chapter - 1);
        AutoPlayer player(game, survey.Player);
        chapter == ENDLESS ? player.StartEndless() : player.StartChapter(PlayerData::FIRST_CHAPTER_ID + chapter - 1);
        while (!player.IsRunOver() && run.LevelCount < run.Reports.size()) {
            // The count rises only after PlayLevel has returned, so Levels() never includes a
            // level that threw halfway.
            run.Reports[run.LevelCount] = player.PlayLevel();
            ++run.LevelCount;
        }
        run.IsComplete = true;
    } catch (const std::exception& fault) {
        complain(fault.what());
    }
}

// A process holds one game, so each run gets its own.
std::vector<RunReport> PlayAllSeeds(const Survey& survey, int chapter, SampleAccount account) {
    // One slot for each seed. Each child writes only its own, so no locking is needed.
    const std::size_t bytes = sizeof(RunReport) * survey.Seeds;
    void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) throw std::runtime_error("cannot share memory");
    const std::span runs(static_cast<RunReport*>(memory), survey.Seeds);
    // Otherwise each child would inherit the text still in the buffer and could print it again.
    std::fflush(stdout);
    for (int index = 0; index < survey.Seeds; ++index) {
        // With 4 jobs, runs 0 to 3 start at once and run 4 waits until one of them has ended.
        if (index >= survey.Jobs) wait(nullptr);
        // The parent goes on to the next seed. If the fork fails, it does so too, and the
        // untouched slot counts as an incomplete run.
        if (fork() != 0) continue;
        Play(survey, chapter, account, survey.FirstSeed + index, runs[index]);
        // Ends the child without the exit handlers and buffers that it inherited from the parent.
        _exit(0);
    }
    while (wait(nullptr) > 0) continue;
    // Copied out, as the reports vanish with the mapping.
    std::vector<RunReport> copy(runs.begin(), runs.end());
    munmap(memory, bytes);
    return copy;
}

// The values of one quantity over runs or fights.
class Sample {
public:
    // Keeps the values sorted, which At relies on.
    void Add(double value) { mValues.insert(std::ranges::upper_bound(mValues, value), value); }
    std::size_t Size() const { return mValues.size(); }
    double Mean() const { return Size() ? std::accumulate(mValues.begin(), mValues.end(), 0.0) / Size() : 0; }
    // For samples of true and false, stored as 1 and 0, the mean is the share of true ones.
    double Percent() const { return 100 * Mean(); }
    // The 10th, 50th and 90th percentile.
    std::string Spread() const { return fmt::format("{:.0f} / {:.0f} / {:.0f}", At(10), At(50), At(90)); }

private:
    // Rounds the position down: of 30 values, the percentiles 10, 50 and 90 pick those at index 3,
    // 15 and 27. The percentile must stay below 100 to remain in range.
    double At(std::size_t percentile) const { return Size() ? mValues[Size() * percentile / 100] : 0; }

    std::vector<double> mValues;
};

void PrintSummary(int chapter, SampleAccount account, const std::vector<RunReport>& runs) {
    // The seconds and the pacing gather one value for each fight, the others one for each complete
    // run.
    Sample passed, reached, seconds, wellPaced, merges, hasLevel3, hasLevel4;
    for (const RunReport& run : runs) {
        // Broken runs are left out of all the columns, so the percentages refer to complete runs
        // only. Conduct counts the broken ones.
        if (!run.IsComplete) continue;
        int mergeCount = 0, topLevel = 0;
        for (const LevelReport& level : run.Levels()) {
            // A shop has no fight, and its 0 seconds would distort the pacing.
            if (level.Type == LevelType::Shop) continue;
            seconds.Add(level.Seconds);
            wellPaced.Add(level.Seconds >= SHORT_FIGHT && level.Seconds <= LONG_FIGHT);
            mergeCount += level.Merges;
            topLevel = std::max(topLevel, level.TopUnitLevel);
        }
        // A run passes if its last level was won. There is at least one level, since starting a
        // run clears the run-over flag.
        passed.Add(run.Levels().back().IsWon);
        reached.Add(run.LevelCount);
        merges.Add(mergeCount);
        hasLevel3.Add(topLevel >= 3);
        hasLevel4.Add(topLevel >= 4);
    }
    fmt::print("| {} | {} | {:.0f}% | {} | {} | {:.0f}% | {:.1f} | {:.0f}% | {:.0f}% |\n",
               chapter == ENDLESS ? "endless" : std::to_string(chapter), EnumName(account), passed.Percent(),
               reached.Spread(), seconds.Spread(), wellPaced.Percent(), merges.Mean(), hasLevel3.Percent(),
               hasLevel4.Percent());
}

void PrintLevels(const std::vector<RunReport>& runs) {
    // The longest run sets the number of lines and the type shown for each level.
    const RunReport& longest = *std::ranges::max_element(runs, {}, &RunReport::LevelCount);
    for (std::size_t index = 0; index < longest.LevelCount; ++index) {
        Sample won, margin, seconds, merges, fielded, purchases;
        for (const RunReport& run : runs) {
            // Runs that ended earlier drop out, so the averages of late levels rest on fewer runs.
            // Unlike the summary, this includes the finished levels of broken runs.
            if (index >= run.LevelCount) continue;
            const LevelReport& level = run.Reports[index];
            won.Add(level.IsWon);
            margin.Add(level.Margin);
            seconds.Add(level.Seconds);
            merges.Add(level.Merges);
            fielded.Add(level.Fielded);
            purchases.Add(level.Purchases);
        }
        const LevelType type = longest.Reports[index].Type;
        fmt::print("    {:3} {:6} {:3} runs, ", index + 1, EnumName(type), won.Size());
        if (type == LevelType::Shop) {
            fmt::print("{:.1f} purchases\n", purchases.Mean());
        } else {
            fmt::print("{:3.0f}% won, {:.0f}% health left, {} s, {:.1f} units, {:.1f} merges\n", won.Percent(),
                       margin.Percent(), seconds.Spread(), fielded.Mean(), merges.Mean());
        }
    }
}

// Gives the number of runs that crashed, got stuck or logged an error.
int Conduct(const Survey& survey) {
    fmt::print(
        "| Chapter | Account | Passed | Level reached | Fight, s | {}-{} s | Merges | Lv.3 | Lv.4 |\n"
        "|---|---|---|---|---|---|---|---|---|\n",
        SHORT_FIGHT, LONG_FIGHT);
    int faults = 0;
    for (const int chapter : survey.Chapters) {
        for (const SampleAccount account : survey.Accounts) {
            const std::vector<RunReport> runs = PlayAllSeeds(survey, chapter, account);
            PrintSummary(chapter, account, runs);
            if (survey.ShowsLevels) PrintLevels(runs);
            // A complete run that logged an error counts as a fault here, although it is part of
            // the summary.
            faults += survey.Seeds - static_cast<int>(std::ranges::count_if(runs, &RunReport::IsSound));
        }
    }
    return faults;
}

}  // namespace
}  // namespace threefold

int main(int argc, char** argv) {
    using namespace threefold;

    Survey survey;
    const std::map<std::string, SampleAccount> accounts{
        {"new", SampleAccount::New}, {"earned", SampleAccount::Earned}, {"grown", SampleAccount::Grown}};
    CLI::App arguments("Measures how hard Threefold is for an automatic player.");
    // A list that is given replaces the default one as a whole.
    arguments.add_option("--chapters", survey.Chapters, "Chapters by number; 0 is the endless challenge");
    arguments.add_option("--accounts", survey.Accounts, "Accounts to play with")
        ->transform(CLI::CheckedTransformer(accounts));
    arguments.add_flag_callback(
        "--collector", [&] { survey.Player.Picks = AutoPlayer::Style::Collector; },
        "Prefer copies of held units to the first offer");
    arguments.add_option("--seeds", survey.Seeds, "Runs for each chapter and account")->check(CLI::PositiveNumber);
    arguments.add_option("--first-seed", survey.FirstSeed, "Where the seeds start");
    arguments.add_option("--jobs", survey.Jobs, "Runs at a time")->check(CLI::PositiveNumber);
    arguments.add_option("--step", survey.Player.FightStep, "Seconds a frame of a fight")->check(CLI::PositiveNumber);
    arguments.add_option("--content", survey.ContentFolder, "Another content folder")->check(CLI::ExistingDirectory);
    arguments.add_flag("--levels", survey.ShowsLevels, "Also a line for each level");
    // Returns from main when the arguments are wrong or only help was asked for.
    CLI11_PARSE(arguments, argc, argv);

    const int faults = Conduct(survey);
    if (faults > 0) fmt::print(stderr, "{} runs crashed, got stuck or logged an error\n", faults);
    // Gives 0 or 1 rather than the count, because an exit status keeps only eight bits and 256
    // faults would look like success.
    return faults > 0;
}
