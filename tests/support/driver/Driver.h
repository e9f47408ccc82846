#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "support/driver/LogWatch.h"

namespace threefold {

// A folder that is removed with this object.
class TemporaryFolder {
public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    ~TemporaryFolder();
    const std::filesystem::path& Path() const { return mPath; }

private:
    std::filesystem::path mPath;
};

// Runs an application without a display and plays the user. Time passes only when it says so, the seed is fixed, and
// the data folder is a fresh one unless the options name another. What cannot be done throws, which fails the test.
//
// A path is a node's name or several, each somewhere below the one before ("UIPanelMail/Btn@Close"). Only active nodes
// count, and "Cell[2]" is the third of that name.
class Driver {
public:
    static constexpr float FRAME = 1.0f / 60;

    explicit Driver(AppOptions options = {});
    ~Driver();

    Application& App() { return *mApp; }
    // Quits, and starts a new application on the same data folder and calendar.
    void Restart();
    // Run once by the next restart, between the quit and the start, when no file of the data folder is open.
    std::function<void()> WhileStopped;
    // The application's calendar, which any thread may read; it starts on a fixed morning and moves with the frames.
    WallClock Calendar() const;
    void SkipCalendar(std::chrono::seconds time);

    void Step(int frames = 1);
    void Wait(float seconds);
    // False when the condition still does not hold after that much game time.
    [[nodiscard]] bool WaitUntil(const std::function<bool()>& condition, float seconds = 30);

    // Makes a tree from a template's text.
    Ref<Node> Build(std::string_view xml, Node* parent = nullptr);
    // Empty where there is none.
    Ref<Node> Find(std::string_view path) const;
    Ref<Node> Get(std::string_view path) const;
    template <class T>
    Ref<T> Get(std::string_view path) const {
        return Get(path)->GetComponent<T>();
    }
    Ref<Node> WaitFor(std::string_view path, float seconds = 30);

    // Whether a finger can land on the node or something below it: it is on screen and nothing covers it.
    bool CanTap(const Node* node) const;
    // These wait a little for the node to come within reach, and go through the real hit test.
    void Tap(std::string_view path);
    void Tap(const Node* node);
    void Drag(std::string_view from, std::string_view to);
    void Drag(const Node* from, const Node* to);
    // In screen pixels from the lower left.
    void TapAt(Vec2 position);
    void DragBetween(Vec2 from, Vec2 to, float seconds = 0.3f);
    void Press(Vec2 position, int finger = 0);
    void MoveTo(Vec2 position, int finger = 0);
    void Release(Vec2 position, int finger = 0);
    void Scroll(Vec2 position, float notches);
    void Type(std::string text);
    void PressKey(Key key);

    // Saves <name>.png into the folder that THREEFOLD_SCREENSHOTS names; does nothing without that variable.
    void Screenshot(std::string_view name);

private:
    struct CalendarState;

    std::optional<Vec2> ReachablePoint(const Node* node) const;
    Vec2 Reach(const Node* node);
    void Send(InputEvent event);

    TemporaryFolder mFolder;
    AppOptions mOptions;
    std::shared_ptr<CalendarState> mCalendar;
    std::unique_ptr<Application> mApp;
    int mBuiltCount = 0;
};

}  // namespace threefold
