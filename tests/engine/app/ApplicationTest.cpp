#include "engine/app/Application.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/scene/Node.h"
#include "support/driver/Driver.h"
#include "support/driver/FailingLocks.h"
#include "support/driver/LogWatch.h"

namespace threefold {
namespace {

class FrameCounter : public Component {
public:
    int Frames = 0;

protected:
    void Update() override { ++Frames; }
};

// A shown window that draws nowhere and plays nothing.
AppOptions WithWindow() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return {.HasWindow = true};
}

TEST(Application, StandsStillOutOfFocusAndComesBackWithOneFrame) {
    Driver driver(WithWindow());
    Application& app = driver.App();
    app.SetRunInBackground(false);
    const auto counter = Node::Create("Counter")->AddComponent<FrameCounter>();

    // Never focused yet, as on a display without a window manager.
    app.SetFocus(false);
    driver.Step();
    EXPECT_EQ(counter->Frames, 1);

    app.SetFocus(true);
    app.SetFocus(false);
    const double before = Time::RealSinceStart();
    driver.Step(3);
    EXPECT_EQ(counter->Frames, 1);
    EXPECT_EQ(Time::RealSinceStart(), before);

    app.SetFocus(true);
    app.Step(30);
    EXPECT_EQ(counter->Frames, 2);
    EXPECT_FLOAT_EQ(Time::UnscaledDelta(), 1.0f / 60);
    app.Step(0.2f);
    EXPECT_FLOAT_EQ(Time::UnscaledDelta(), 0.2f);
}

TEST(Application, KeepsRunningOutOfFocusInTheBackgroundOrWithoutAShownWindow) {
    struct Case {
        const char* Name;
        bool HasWindow, RunInBackground;
    };
    for (const Case& test : {Case{"in the background", true, true}, Case{"without a window", false, false}}) {
        Driver driver(test.HasWindow ? WithWindow() : AppOptions{});
        driver.App().SetRunInBackground(test.RunInBackground);
        const auto counter = Node::Create("Counter")->AddComponent<FrameCounter>();
        driver.App().SetFocus(true);
        driver.App().SetFocus(false);
        driver.Step(2);
        EXPECT_EQ(counter->Frames, 2) << test.Name;
    }
}

// Two games on one data folder would each overwrite what the other saved.
TEST(Application, DoesNotRunOnADataFolderThatAnotherGameUses) {
    namespace fs = std::filesystem;
    const TemporaryFolder parent;
    const fs::path folder = parent.Path() / "new" / "threefold";
    int started[2], done[2];
    ASSERT_EQ(pipe(started), 0);
    ASSERT_EQ(pipe(done), 0);
    const pid_t other = fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        close(started[0]);
        close(done[1]);
        const Driver driver({.DataFolder = folder});
        char byte = 0;
        (void)!write(started[1], &byte, 1);
        (void)!read(done[0], &byte, 1);
        _exit(0);
    }
    close(started[1]);
    close(done[0]);
    char byte;
    ASSERT_EQ(read(started[0], &byte, 1), 1);
    try {
        const Driver second({.DataFolder = folder});
        ADD_FAILURE() << "a second game ran on the folder";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), ("another game is running on the data folder " + folder.string()).c_str());
    }
    close(done[1]);
    int status = 0;
    waitpid(other, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    // Made by the first game, the owner's only.
    EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all);
    EXPECT_EQ(fs::status(folder.parent_path()).permissions(), fs::perms::owner_all);
    EXPECT_NO_THROW(Driver({.DataFolder = folder}));
}

// On a file system that cannot lock, such as a network one without its lock service, nothing tells whether another
// game runs, and the player is not kept out for it; a lock that is held still keeps a game out.
TEST(Application, RunsOnADataFolderThatCannotBeLockedAndSaysSo) {
    struct Case {
        int Error;
        bool Runs;
    };
    for (const Case test : {Case{ENOLCK, true}, Case{EOPNOTSUPP, true}, Case{EWOULDBLOCK, false}}) {
        SCOPED_TRACE(std::strerror(test.Error));
        const long before = TimesLogged("cannot be locked");
        const FailingLocks locks(test.Error);
        if (test.Runs) {
            EXPECT_NO_THROW(Driver().Step());
            EXPECT_EQ(TimesLogged("cannot be locked"), before + 1);
            EXPECT_TRUE(WasLogged(std::strerror(test.Error)));
        } else {
            EXPECT_THROW(Driver(), std::runtime_error);
        }
    }
}

}  // namespace
}  // namespace threefold
