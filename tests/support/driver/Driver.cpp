/*
 * Runs the application one fixed frame at a time and feeds it input as a user would. An input
 * event is pushed and followed by one frame, so gestures and waits alike come down to Step, which
 * also moves the calendar. Find resolves paths to active nodes, and taps on a node go through
 * Reach, which waits for a real hit test to land on it. Restart replaces the application but keeps
 * the folder and the calendar.
 */
#include "support/driver/Driver.h"

#include <atomic>
#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/render/Camera.h"
#include "engine/render/Stage.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"

namespace threefold {
namespace {

namespace fs = std::filesystem;
using Kind = PointerInput::Kind;

// A Wednesday, mid-morning at Greenwich.
constexpr std::chrono::seconds FIRST_MORNING(1'767'780'000);
// In seconds of game time. Finding a node and reaching it each have this limit, so a tap by path
// may take about twice as long before it throws.
constexpr float PATIENCE = 3;

// Goes depth first, a parent before its children, and an inactive or doomed node hides all below
// it. Scopes can nest: for "A/B" with one A inside another, the same B is met from both, and
// counting it twice would shift the indices.
void Collect(const Node& from, std::string_view name, std::vector<Ref<Node>>& found) {
    for (const auto& child : from.OwnedChildren()) {
        if (!child->ActiveSelf() || child->IsDoomed()) continue;
        if (child->Name() == name && std::ranges::count(found, child.get(), &Ref<Node>::Get) == 0)
            found.emplace_back(child.get());
        Collect(*child, name, found);
    }
}

}  // namespace

TemporaryFolder::TemporaryFolder() {
    // mkdtemp writes the real name over the X's in place, so the string holds the folder's path
    // afterwards.
    std::string pattern = fs::temp_directory_path() / "threefold-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    mPath = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    fs::remove_all(mPath, ignored);
}

// Shared with the clocks that Calendar hands out, so a clock still held elsewhere stays valid
// after the driver is gone.
struct Driver::CalendarState {
    std::atomic<std::int64_t> Microseconds = std::chrono::microseconds(FIRST_MORNING).count();
};

Driver::Driver(AppOptions options) : mOptions(std::move(options)), mCalendar(std::make_shared<CalendarState>()) {
    // The folder goes into the options, so later restarts find the same data.
    if (mOptions.DataFolder.empty()) mOptions.DataFolder = mFolder.Path();
    if (!mOptions.Clock) mOptions.Clock = Calendar();
    Restart();
}

Driver::~Driver() = default;

void Driver::Restart() {
    // Otherwise every run would draw the same "random" ids.
    if (mApp) ++mOptions.Seed;
    // The old application must be gone before the callback and before the new one opens the same
    // folder. The callback is cleared before it runs, so it cannot run again at a later restart.
    mApp.reset();
    if (const auto between = std::exchange(WhileStopped, nullptr)) between();
    mApp = std::make_unique<Application>(mOptions);
}

WallClock Driver::Calendar() const {
    return [calendar = mCalendar] {
        return std::chrono::system_clock::time_point(std::chrono::microseconds(calendar->Microseconds));
    };
}

void Driver::SkipCalendar(std::chrono::seconds time) {
    mCalendar->Microseconds += std::chrono::microseconds(time).count();
}

void Driver::Step(int frames) {
    for (; frames > 0; --frames) {
        // The calendar moves before the frame that reads it. The cast drops the fraction: a frame
        // adds 16666 microseconds, so 60 frames add 999960, slightly less than a second.
        mCalendar->Microseconds += static_cast<std::int64_t>(FRAME * 1e6f);
        mApp->Step(FRAME);
    }
}

void Driver::Wait(float seconds) {
    Step(CeilToInt(seconds / FRAME));
}

bool Driver::WaitUntil(const std::function<bool()>& condition, float seconds) {
    // The condition is tested before any frame, so one that already holds costs no time. With 2
    // frames allowed it is tested three times, the last after the second frame.
    for (int frames = CeilToInt(seconds / FRAME); !condition(); Step())
        if (--frames < 0) return false;
    return true;
}

Ref<Node> Driver::Build(std::string_view xml, Node* parent) {
    const std::string name = Format("Built{0}", ++mBuiltCount);
    Templates::Define(name, std::string(xml));
    return Templates::Instantiate(name, parent);
}

Ref<Node> Driver::Find(std::string_view path) const {
    std::vector<Ref<Node>> scopes{&World::Instance().Persistent(), &World::Instance().Scene()};
    for (const auto step : Split(path, '/')) {
        const auto bracket = step.find('[');
        std::vector<Ref<Node>> found;
        for (const auto& scope : scopes) Collect(*scope, step.substr(0, bracket), found);
        if (bracket != step.npos) {
            // For "Cell[12]" the bracket is at 4 and the size is 8, so 8 - 4 - 2 leaves the two
            // digits. An index past the matches empties the list, and the search ends with null.
            const auto index = ParseNumber<std::size_t>(step.substr(bracket + 1, step.size() - bracket - 2)).value();
            found = index < found.size() ? std::vector{found[index]} : std::vector<Ref<Node>>();
        }
        // Without an index all matches stay as scopes, so the next name may lie below any of them.
        scopes = std::move(found);
    }
    return scopes.empty() ? nullptr : scopes.front();
}

Ref<Node> Driver::Get(std::string_view path) const {
    const auto node = Find(path);
    if (!node) throw std::runtime_error(Format("no active node at \"{0}\"", path));
    return node;
}

Ref<Node> Driver::WaitFor(std::string_view path, float seconds) {
    // The result can be dropped: after a timeout Get throws with the path in its message.
    std::ignore = WaitUntil([&] { return Find(path) != nullptr; }, seconds);
    return Get(path);
}

std::optional<Vec2> Driver::ReachablePoint(const Node* node) const {
    if (!node || !node->ActiveInHierarchy()) return std::nullopt;
    const Rect screen{{}, mApp->ScreenSize()}, rect = ScreenRectOf(*node);
    // The middle first; a mask is reached near its edges.
    for (const Vec2& spot : {Vec2(0.5f), Vec2(0.5f, 0.2f), Vec2(0.5f, 0.8f), Vec2(0.2f, 0.5f), Vec2(0.8f, 0.5f),
                             Vec2(0.03f), Vec2(0.97f)}) {
        // Clipping keeps the spots on screen: a node from -100 to 100 across is tried at 50, not
        // at the screen's edge. An empty rectangle is used as it is.
        const Vec2 point = (rect.IsEmpty() ? rect : rect.Intersection(screen)).At(spot);
        if (!screen.Contains(point)) continue;
        const auto hits = Stage::HitsAt(point);
        if (!hits.empty() && hits.front().Target->IsWithin(node)) return point;
    }
    return std::nullopt;
}

bool Driver::CanTap(const Node* node) const {
    return ReachablePoint(node).has_value();
}

Vec2 Driver::Reach(const Node* node) {
    // Frames pass while waiting and may destroy the node, so it is held by a Ref and tested again
    // below.
    const Ref<const Node> target = node;
    // Like a player, wait for a button that is still flying in.
    std::optional<Vec2> previous;
    const auto isAtRest = [&] {
        const auto point = ReachablePoint(target);
        const auto before = std::exchange(previous, point);
        return point && before && glm::distance(*point, *before) < 2;
    };
    // At rest means two frames in a row with points less than 2 pixels apart. A node that never
    // stops is still touched at its latest point, if the last frame could reach it.
    if (WaitUntil(isAtRest, PATIENCE) || previous) return *previous;
    if (!target) throw std::runtime_error("the node to touch is not there");
    const auto hits = Stage::HitsAt(ScreenRectOf(*target).Center());
    throw std::runtime_error(Format("{0} cannot be touched; a finger there hits {1}", target->Path(),
                                    hits.empty() ? "nothing" : hits.front().Target->Path()));
}

void Driver::Tap(std::string_view path) {
    Tap(WaitFor(path, PATIENCE));
}

void Driver::Tap(const Node* node) {
    TapAt(Reach(node));
}

void Driver::Drag(std::string_view from, std::string_view to) {
    const auto source = WaitFor(from, PATIENCE), target = WaitFor(to, PATIENCE);
    Drag(source, target);
}

void Driver::Drag(const Node* from, const Node* to) {
    const Ref<const Node> target = to;
    // Reaching the start may take many frames, so the target's centre is read only afterwards.
    const Vec2 start = Reach(from);
    DragBetween(start, ScreenRectOf(*target).Center());
}

void Driver::TapAt(Vec2 position) {
    Press(position);
    Release(position);
}

void Driver::DragBetween(Vec2 from, Vec2 to, float seconds) {
    Press(from);
    const int frames = std::max(CeilToInt(seconds / FRAME), 1);
    // Counts from 1 so that the last move is exactly at the end: 4 frames stop at a quarter, a
    // half, three quarters and the whole way.
    for (int frame = 1; frame <= frames; ++frame)
        MoveTo(Lerp(from, to, static_cast<float>(frame) / static_cast<float>(frames)));
    Release(to);
}

void Driver::Press(Vec2 position, int finger) {
    Send(PointerInput{Kind::Down, finger, position});
}
void Driver::MoveTo(Vec2 position, int finger) {
    Send(PointerInput{Kind::Move, finger, position});
}
void Driver::Release(Vec2 position, int finger) {
    Send(PointerInput{Kind::Up, finger, position});
}
void Driver::Scroll(Vec2 position, float notches) {
    Send(WheelInput{{0, notches}, position});
}
void Driver::Type(std::string text) {
    Send(TextInput{std::move(text)});
}
void Driver::PressKey(Key key) {
    Send(KeyInput{key});
}

void Driver::Send(InputEvent event) {
    Input::Push(std::move(event));
    Step();
}

void Driver::Screenshot(std::string_view name) {
    const char* folder = std::getenv("THREEFOLD_SCREENSHOTS");
    if (!folder) return;
    const fs::path file = fs::path(folder) / Format("{0}.png", name);
    fs::create_directories(file.parent_path());
    mApp->SaveScreenshot(file);
}

}  // namespace threefold
