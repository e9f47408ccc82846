/*
 * Listeners write what they hear into a string, so one comparison shows which callbacks ran, how
 * often and in what order. The tests cover how events of one name are kept apart, how a callback
 * is found again for removal, and what happens when the lists change in the middle of a send.
 */
#include "framework/kernel/EventManager.h"

#include <gmock/gmock.h>

namespace threefold {
namespace {

// The four keys share one name on purpose, so only their argument types can tell them apart.
// NUMBER and TEXT even agree in the count.
constexpr EventKey<> PLAIN{"Changed"};
constexpr EventKey<int> NUMBER{"Changed"};
constexpr EventKey<const std::string&> TEXT{"Changed"};
constexpr EventKey<int, int> PAIR{"Changed"};

struct Listener : Object {
    std::string Heard;
    void OnPlain() { Heard += "."; }
    void OnNumber(int number) { Heard += std::to_string(number); }
    void OnText(const std::string& text) { Heard += text; }
    void OnPair(int a, int b) { OnNumber(a * b); }
};

TEST(EventManager, KeepsArgumentCountsTypesAndLayersApart) {
    EventManager events;
    Listener listener;
    events.Register(PLAIN, {&listener, &Listener::OnPlain});
    events.Register(NUMBER, {&listener, &Listener::OnNumber});
    // NUMBER came first for events with one argument on this layer, so this callback is refused
    // and its text is never heard.
    events.Register(TEXT, {&listener, &Listener::OnText});
    events.Register(PAIR, {&listener, &Listener::OnPair}, 0b01);

    events.Send(NUMBER, 1);
    events.Send(TEXT, "refused: that layer takes a number");
    events.SendToLayers(0b10, PAIR, 2, 2);
    events.SendToLayers(0b11, PAIR, 2, 3);
    events.Send(PLAIN);
    events.Send(EventKey<>{"Unheard"});
    // The 1 comes from NUMBER, the 6 from 2 * 3 and the dot from PLAIN. The pair sent to 0b10
    // misses the listener on 0b01, while 0b11 includes it.
    EXPECT_EQ(listener.Heard, "16.");
}

TEST(EventManager, UnregistersOneOccurrenceByAFreshCallback) {
    EventManager events;
    Listener listener;
    events.Register(PLAIN, {&listener, &Listener::OnPlain});
    events.Register(PLAIN, {&listener, &Listener::OnPlain});
    // A callback built anew matches by its object and method. One of the two registrations goes,
    // so one dot remains. Removing NUMBER, which was never registered, does nothing.
    events.Unregister(PLAIN, {&listener, &Listener::OnPlain});
    events.Unregister(NUMBER, {&listener, &Listener::OnNumber});
    events.Send(PLAIN);
    EXPECT_EQ(listener.Heard, ".");
}

TEST(EventManager, SurvivesChangesMadeDuringASend) {
    EventManager events;
    std::string heard;
    // Kept in a variable, so that the same callback can be registered and later unregistered.
    const Action removed = [&] { heard += "removed "; };
    events.Register(PLAIN, [&] {
        events.Unregister(PLAIN, removed);
        events.Register(PLAIN, [&] { heard += "late "; });
        const auto clear = [&] {
            heard += "new layer ";
            events.ClearAll();
        };
        events.Register(PLAIN, clear, 1);
        events.Register(
            PLAIN, [&] { heard += "cleared "; }, 2);
    });
    events.Register(PLAIN, removed);
    events.Send(PLAIN);
    events.Send(PLAIN);
    // The layer being sent finishes with the callbacks it began with, so the removed one still
    // runs and the late one does not. A layer added further on is still reached in the same send.
    // Its ClearAll then empties everything, which silences the layer after it and the whole second
    // send.
    EXPECT_EQ(heard, "removed new layer ");
}

}  // namespace
}  // namespace threefold
