#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"

namespace threefold {

class DrawList;
class Window;

enum class RuntimePlatform { Android, IPhone, Editor };

struct AppOptions {
    // The text content, and what the build bakes from it. Both default to their places beside the program.
    std::filesystem::path ContentFolder;
    std::filesystem::path BakedFolder;
    std::filesystem::path DataFolder;
    // Settings values, each as "Class.Field=value".
    std::vector<std::string> Overrides;
    std::uint64_t Seed = 0;
    // The system's clock when empty.
    WallClock Clock;
    // Without a window nothing is drawn or heard, and time moves only through Step.
    bool HasWindow = false;
    // A window is made as large as the display allows when this is zero.
    Vec2i ScreenSize{540, 960};
    RuntimePlatform Platform = RuntimePlatform::Android;
    // A locale name such as "en_US" or "zh_CN".
    std::string SystemLocale = "en_US";
    std::string Name = "Threefold";
    std::string Version = "1.0.0";
    // The sprite for the window's icon.
    std::string Icon;
};

// The running program: the frame, and the facts about where it runs. There is one at a time, and every singleton
// dies with it, so a process may start another afterwards.
class Application {
public:
    // Throws, with one clear line, when the content is missing, the data folder is unwritable or another running game
    // uses it, or no window opens. A data folder that it makes is the owner's only.
    explicit Application(AppOptions options);
    ~Application();

    static Application& Current();

    // One frame without the drawing: input, network, updates, tweens, layout, end-of-frame steps, destruction.
    void Step(float realSeconds);
    // Batches the frame, and gives it to the window if there is one.
    const DrawList& Draw();
    // Steps and draws until Quit, the window's closing, SIGINT or SIGTERM; sleeps between frames, and waits for the
    // system's events while the game stands still in the background.
    void Run();
    // Draws the current frame into a PNG file; needs no display.
    void SaveScreenshot(const std::filesystem::path& file);

    void Quit() { mIsQuitting = true; }
    bool IsQuitting() const { return mIsQuitting; }
    void SetTargetFrameRate(int framesPerSecond) { mTargetFrameRate = framesPerSecond; }

    const AppOptions& Options() const { return mOptions; }
    const std::filesystem::path& ContentFolder() const { return mOptions.ContentFolder; }
    const std::filesystem::path& BakedFolder() const { return mOptions.BakedFolder; }
    const std::filesystem::path& DataFolder() const { return mOptions.DataFolder; }
    const std::string& Version() const { return mOptions.Version; }
    // Differs from one build of the program to the next.
    const std::string& BuildId() const { return mBuildId; }
    RuntimePlatform Platform() const { return mOptions.Platform; }
    const std::string& SystemLocale() const { return mOptions.SystemLocale; }
    std::string DeviceModel() const;

    // In pixels.
    Vec2i ScreenSize() const { return mOptions.ScreenSize; }
    void SetScreenSize(Vec2i size) { mOptions.ScreenSize = size; }
    bool HasFocus() const { return mHasFocus; }
    void SetFocus(bool hasFocus);
    // When off, the game stands still while a shown window has lost the focus that it had: Step does nothing, and
    // the first frame after the focus comes back is one frame long, however long it was away. A window that never
    // had the focus, a hidden one and none at all keep running. On by default.
    void SetRunInBackground(bool isOn) { mRunInBackground = isOn; }
    bool RunInBackground() const { return mRunInBackground; }
    bool IsStandingStill() const;

    // Hands an http or https address to the user's browser and refuses any other.
    void OpenUrl(const std::string& url);
    std::string Clipboard() const;
    void SetClipboard(std::string text);
    // While a field has the keyboard: where it is on screen, for the input method's candidates.
    void StartTextInput(const Rect& screenRect);
    void StopTextInput();

    Delegate<void(bool)> FocusChanged;
    Delegate<void(const std::string&)> UrlOpened;
    // Runs first as the application ends, while everything is still there.
    Action Quitting;

private:
    void PrepareFolders();
    void Batch();

    AppOptions mOptions;
    std::string mBuildId, mClipboard;
    std::unique_ptr<Window> mWindow;
    std::unique_ptr<DrawList> mDrawList;
    int mTargetFrameRate = 60;
    bool mIsQuitting = false, mHasFocus = true, mHasHadFocus = false;
    bool mRunInBackground = true, mIsResuming = false;
};

}  // namespace threefold
