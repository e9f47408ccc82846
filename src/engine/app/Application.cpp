/*
 * Starts, paces and ends the one running application. The constructor takes the data folder's lock
 * before it opens a window or the log, and only then sets `current`. Run polls the window, hands
 * the measured time to Step, and draws; Step takes the clock, the frame services and the world
 * through a fixed order. Focus reports come in through the window's polling and decide whether
 * Step does anything at all.
 */
#include "engine/app/Application.h"

#include <fcntl.h>
#include <malloc.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <thread>

#include <SDL.h>

#include "engine/app/FrameService.h"
#include "engine/app/Window.h"
#include "engine/assets/AssetPackage.h"
#include "engine/canvas/EventSystem.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Singleton.h"
#include "engine/input/Input.h"
#include "engine/render/Stage.h"
#include "engine/scene/World.h"

namespace threefold {
namespace {

namespace fs = std::filesystem;

Application* current = nullptr;
// Set by the signal handler in Run, which may do little more than write a flag of this type; the
// loop reads it between frames.
volatile std::sig_atomic_t isInterrupted = 0;

fs::path ProgramFile() {
    return fs::read_symlink("/proc/self/exe");
}

// Left to itself the allocator puts even backdrops on its heaps, one for each thread, and keeps the holes they leave.
void KeepHeapCompact() {
#ifdef __GLIBC__
    // Setting a threshold by hand also stops glibc from raising it as it runs, so blocks of 256
    // KiB and more keep mappings of their own, which go back to the system once freed.
    mallopt(M_MMAP_THRESHOLD, 256 << 10);
    mallopt(M_TRIM_THRESHOLD, 2 << 20);
    mallopt(M_ARENA_MAX, 1);
#endif
}

// The holes that remain go back to the system now and then.
void TrimHeap() {
#ifdef __GLIBC__
    constexpr int FRAMES_APART = 600;
    if (Time::FrameCount() % FRAMES_APART == 0) malloc_trim(0);
#endif
}

utsname SystemNames() {
    utsname names{};
    uname(&names);
    return names;
}

// A lock on a file of a folder, which goes with the process however it ends.
class FolderLock {
public:
    explicit FolderLock(const fs::path& folder) {
        // O_CLOEXEC keeps a program started from here from inheriting the descriptor, and with it
        // the lock.
        mDescriptor = ::open((folder / "lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (mDescriptor < 0) throw std::runtime_error("cannot write to the data folder " + folder.string());
        // One that an earlier version made may be open to others.
        ::fchmod(mDescriptor, S_IRUSR | S_IWUSR);
        if (::flock(mDescriptor, LOCK_EX | LOCK_NB) == 0) return;
        // Only a lock that another process holds keeps the game out; a file system that cannot lock keeps nobody out.
        if (errno != EWOULDBLOCK) {
            mFailure = errno;
            return;
        }
        ::close(mDescriptor);
        // No destructor runs for a constructor that throws, hence the close by hand.
        throw std::runtime_error("another game is running on the data folder " + folder.string());
    }
    FolderLock(const FolderLock&) = delete;
    ~FolderLock() { ::close(mDescriptor); }

    // The error of a lock that the file system could not make, or 0 when the folder is locked.
    int Failure() const { return mFailure; }

private:
    int mDescriptor = -1;
    int mFailure = 0;
};

// Held on the running application's data folder, so that two processes never write one folder. It is let go last.
std::unique_ptr<FolderLock> folderLock;

}  // namespace

Application::Application(AppOptions options) : mOptions(std::move(options)), mDrawList(std::make_unique<DrawList>()) {
    // Must come before PrepareFolders, which lets go of the held lock: a second application would
    // otherwise unlock the folder of the running one.
    if (current) throw std::logic_error("an application is running already");
    PrepareFolders();
    std::error_code ignored;
    mBuildId = Format("{0:x}", fs::last_write_time(ProgramFile(), ignored).time_since_epoch().count() & 0xFFFFFFFFFFFF);
    if (mOptions.HasWindow) {
        KeepHeapCompact();
        mWindow = std::make_unique<Window>(mOptions.Name, mOptions.ScreenSize, true);
        // Read back in pixels, since a zero request has been replaced by a fitted size and a dense
        // display has more pixels than points.
        mOptions.ScreenSize = mWindow->Size();
    }

    current = this;
    Log::SetEnabled(true);
    Log::SetFile(DataFolder() / "log.txt");
    if (const int failure = folderLock->Failure()) {
        Log::Warning("The data folder {0} cannot be locked ({1}): nothing makes sure that no other game runs on it",
                     DataFolder().string(), std::strerror(failure));
    }
    Time::SetWallClock(mOptions.Clock);
    Random::Seed(mOptions.Seed);
    World::Instance();
    EventSystem::Instance();
    if (const auto icon =
            mWindow && !mOptions.Icon.empty() ? AssetPackage::Instance().ReadSprite(mOptions.Icon) : std::nullopt)
        if (auto picture = Picture::Decode(icon->Png)) mWindow->SetIcon(std::move(*picture));
}

Application::~Application() {
    // Set first, so that listeners of Quitting already see IsQuitting. Current works until the
    // world and the singletons are gone, and the lock outlasts the log's file. The window and the
    // draw list are members, so they go after this body.
    mIsQuitting = true;
    Guarded(Quitting);
    World::Instance().Shutdown();
    DestroySingletons();
    Log::SetFile({});
    current = nullptr;
    folderLock.reset();
}

Application& Application::Current() {
    if (!current) throw std::logic_error("no application is running");
    return *current;
}

void Application::PrepareFolders() {
    if (mOptions.ContentFolder.empty()) mOptions.ContentFolder = ProgramFile().parent_path() / "content-source";
    if (mOptions.BakedFolder.empty()) mOptions.BakedFolder = ProgramFile().parent_path() / "baked";
    std::error_code error;
    for (const auto& folder : {ContentFolder(), BakedFolder()})
        if (!fs::is_directory(folder, error))
            throw std::runtime_error("the game's content is missing from " + folder.string());
    if (!CreateFolders(DataFolder()) || access(DataFolder().c_str(), W_OK | X_OK) != 0)
        throw std::runtime_error("cannot write to the data folder " + DataFolder().string());
    // One that an application which failed to start left is let go first.
    folderLock.reset();
    // Assignment alone would build the new lock while the old one still held the file, and flock
    // refuses a second opening of it even within one process.
    folderLock = std::make_unique<FolderLock>(DataFolder());
}

void Application::Step(float realSeconds) {
    if (IsStandingStill()) return;
    // The caller's clock ran on while the game stood still. At a rate of 60 this frame gets 1/60
    // s, whether the focus was away for a second or an hour. A rate of zero or less counts as 1.
    if (std::exchange(mIsResuming, false)) realSeconds = 1.0f / static_cast<float>(std::max(mTargetFrameRate, 1));
    auto& world = World::Instance();
    Time::Advance(realSeconds);
    world.Calls().BeginFrame();
    if (mOptions.HasWindow) TrimHeap();
    Input::BeginFrame();
    FrameService::StepAll(FramePhase::Overlay);
    FrameService::StepAll(FramePhase::Pointer);
    FrameService::StepAll(FramePhase::Network);

    world.StartComponents();
    world.Update();
    world.Calls().RunDue();
    FrameService::StepAll(FramePhase::Animation);
    // Starts the components that have come since the first call in this frame, ahead of the late
    // update.
    world.StartComponents();
    world.LateUpdate();

    FrameService::StepAll(FramePhase::Layout);
    world.Calls().RunEndOfFrame();
    world.DestroyDoomed();
    FrameService::StepAll(FramePhase::Layout);
}

void Application::Batch() {
    Atlas::Instance().BeginFrame();
    mDrawList->Clear();
    Stage::Draw(*mDrawList);
    FrameService::DrawAll(*mDrawList);
}

// The returned list is the application's own; the next Draw or SaveScreenshot clears and refills
// it.
const DrawList& Application::Draw() {
    Batch();
    if (mOptions.HasWindow) {
        mWindow->Render(*mDrawList);
        mWindow->Present();
    }
    return *mDrawList;
}

void Application::Run() {
    using Clock = std::chrono::steady_clock;
    for (const int signal : {SIGINT, SIGTERM}) std::signal(signal, [](int) { isInterrupted = 1; });

    auto previous = Clock::now(), due = previous;
    while (!mIsQuitting && !isInterrupted) {
        if (mOptions.HasWindow) mWindow->PollEvents(*this);
        if (IsStandingStill()) {
            mWindow->WaitForEvents();
            continue;
        }
        const auto now = Clock::now();
        Step(std::chrono::duration<float>(now - std::exchange(previous, now)).count());
        if (mOptions.HasWindow) Draw();
        // After a slow frame the pace starts anew instead of catching up.
        due = std::max(due + std::chrono::nanoseconds(std::nano::den / std::max(mTargetFrameRate, 1)), Clock::now());
        std::this_thread::sleep_until(due);
    }
}

void Application::SaveScreenshot(const fs::path& file) {
    if (!mWindow || (!mOptions.HasWindow && mWindow->Size() != ScreenSize())) {
        // The textures filled from the atlas go with the old window's renderer, so the atlas has
        // to start over for the new one.
        if (mWindow) Atlas::Instance().Reset();
        mWindow.reset();
        mWindow = std::make_unique<Window>(mOptions.Name, ScreenSize(), false);
    }
    Batch();
    mWindow->Render(*mDrawList);
    mWindow->Save(file);
}

std::string Application::DeviceModel() const {
    return Format("PC ({0})", SystemNames().machine);
}

bool Application::IsStandingStill() const {
    // A window that opens behind others and never gains the focus has mHasHadFocus false and keeps
    // running. HasWindow is tested before mWindow is used, which may be null without it.
    return !mRunInBackground && mHasHadFocus && !mHasFocus && mOptions.HasWindow && mWindow->IsShown();
}

void Application::SetFocus(bool hasFocus) {
    // Asked before mHasFocus changes, because afterwards the answer would be no.
    if (hasFocus && IsStandingStill()) mIsResuming = true;
    // mHasFocus starts as true, so the first gain of focus looks like a repeat and returns below;
    // it has to be noted here.
    mHasHadFocus = mHasHadFocus || hasFocus;
    if (std::exchange(mHasFocus, hasFocus) == hasFocus) return;
    // A finger lifted while another window has the focus may never be reported here, and would
    // stay down.
    if (!hasFocus) Input::LiftAllFingers();
    World::Instance().SetFocus(hasFocus);
    Guarded([&] { FocusChanged(hasFocus); });
}

void Application::OpenUrl(const std::string& url) {
    if (!url.starts_with("https://") && !url.starts_with("http://"))
        return Log::Warning("Refused to open \"{0}\"", url);
    if (mOptions.HasWindow && SDL_OpenURL(url.c_str()) != 0) Log::Warning("Cannot open {0}: {1}", url, SDL_GetError());
    UrlOpened(url);
}

std::string Application::Clipboard() const {
    if (!mOptions.HasWindow) return mClipboard;
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
    return text ? text.get() : "";
}

void Application::SetClipboard(std::string text) {
    if (mOptions.HasWindow)
        SDL_SetClipboardText(text.c_str());
    else
        mClipboard = std::move(text);
}

void Application::StartTextInput(const Rect& screenRect) {
    if (!mOptions.HasWindow) return;
    // The engine's y grows upward and SDL's downward, so the upper edge gives the place: on a
    // screen 960 high, a Max.y of 200 becomes 760.
    const SDL_Rect place{FloorToInt(screenRect.Min.x), ScreenSize().y - FloorToInt(screenRect.Max.y),
                         FloorToInt(screenRect.Width()), FloorToInt(screenRect.Height())};
    SDL_SetTextInputRect(&place);
    SDL_StartTextInput();
}

void Application::StopTextInput() {
    if (mOptions.HasWindow) SDL_StopTextInput();
}

}  // namespace threefold
