/*
 * Checks that a Ref notices the death of its object and that a Delegate relies on the same
 * knowledge when it calls its listeners.
 */
#include "engine/core/Delegate.h"

#include <gmock/gmock.h>

namespace threefold {
namespace {

using testing::ElementsAre;

struct Listener : Object {
    std::vector<int> Heard;
    void Hear(int value) { Heard.push_back(value); }
    void HearNegated(int value) { Heard.push_back(-value); }
};

TEST(Ref, ReadsAsNullOnceItsObjectIsGone) {
    auto listener = std::make_unique<Listener>();
    const Ref<Listener> ref = listener.get();
    const Ref<Object> base = ref;
    EXPECT_TRUE(ref == listener.get() && base.As<Listener>() == ref);

    listener.reset();
    EXPECT_FALSE(ref || base);
    EXPECT_THROW(ref->Hear(1), std::logic_error);
}

TEST(Delegate, RemovesTheLastEqualCallByObjectAndMethod) {
    Listener listener, other;
    Delegate<void(int)> event{&listener, &Listener::Hear};
    event += {&listener, &Listener::HearNegated};
    event += {&listener, &Listener::Hear};
    event -= {&other, &Listener::HearNegated};
    // Takes out the third call, not the first, which leaves Hear before HearNegated. Removing the
    // first would give -3, 3.
    event -= {&listener, &Listener::Hear};
    event(3);
    EXPECT_THAT(listener.Heard, ElementsAre(3, -3));
}

TEST(Delegate, RunsASnapshotButSkipsOwnersThatDiedMeanwhile) {
    Listener survivor;
    auto victim = std::make_unique<Listener>();
    Delegate<void(int)> event;
    // The first call destroys the next one's owner and clears the event. The survivor still hears
    // 1 because the round was already under way, and nobody is left to hear 2.
    event += [&](int) {
        victim.reset();
        event = nullptr;
    };
    event += {victim.get(), [](int) { FAIL(); }};
    event += {&survivor, &Listener::Hear};
    event(1);
    event(2);
    EXPECT_THAT(survivor.Heard, ElementsAre(1));
}

}  // namespace
}  // namespace threefold
