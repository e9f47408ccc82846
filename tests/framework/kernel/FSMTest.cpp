/*
 * Drives a state machine through small states that write every enter, exit and run into a diary
 * owned by the machine's master, then compares the diary with the expected order. The diary also
 * carries actions that run inside the next enter or exit, which lets a test ask for a change in
 * the middle of another. Each check empties the diary, so it lists only what happened since the
 * previous one.
 */
#include "framework/kernel/FSM.h"

#include <gmock/gmock.h>

#include "engine/core/Delegate.h"
#include "support/driver/LogWatch.h"

namespace threefold {
namespace {

using testing::ElementsAre;

struct Diary {
    std::vector<std::string> Lines;
    Action AtNextEnter, AtNextExit;
    FSM<Diary> Machine{*this};

    std::vector<std::string> Take() { return std::exchange(Lines, {}); }
};

struct Recording : BaseState<Diary> {
    void EnterState(StateType last) override {
        Write("from " + last.Name());
        // The line is written before the action runs, so an outer change is noted ahead of the
        // change it starts. Most entries find no action set, so calling an empty one must do
        // nothing.
        mMaster->AtNextEnter.Take()();
    }
    void ExitState(StateType next) override {
        Write("to " + next.Name());
        mMaster->AtNextExit.Take()();
    }
    void ExecuteState(float) override { Write("runs"); }
    void Write(const std::string& what) { mMaster->Lines.push_back(ClassName(typeid(*this)) + " " + what); }
};
struct A : Recording {};
struct B : Recording {};
struct C : Recording {};
struct Foreign : BaseState<int> {};

TEST(FSM, ChangesOnlyToAnotherStateUnlessForced) {
    Diary diary;
    diary.Machine.Execute(1);
    diary.Machine.ChangeState<A>();
    diary.Machine.ChangeState<A>();
    diary.Machine.Execute(1);
    EXPECT_THAT(diary.Take(), ElementsAre("A from ", "A runs"));

    const auto* first = diary.Machine.CurrentState();
    diary.Machine.ChangeState<B>();
    diary.Machine.ChangeState<A>();
    diary.Machine.ChangeState<A>(true);
    // A forced change to the current state still exits and enters it. The pointer check below
    // shows that returning to A reuses the same object.
    EXPECT_THAT(diary.Take(), ElementsAre("A to B", "B from A", "B to A", "A from B", "A to A", "A from A"));
    EXPECT_EQ(diary.Machine.CurrentState(), first);

    diary.Machine.SetActive(false);
    diary.Machine.Execute(1);
    diary.Machine.ChangeState(nullptr);
    diary.Machine.ChangeState(nullptr);
    // Neither the inactive Execute nor the second change to null adds a line.
    EXPECT_THAT(diary.Take(), ElementsAre("A to "));
    EXPECT_EQ(diary.Machine.CurrentStateName(), "");
}

TEST(FSM, NestsAChangeAskedForDuringAChange) {
    Diary diary;
    diary.AtNextEnter = [&] { diary.Machine.ChangeState<B>(); };
    diary.Machine.ChangeState<A>();
    EXPECT_THAT(diary.Take(), ElementsAre("A from ", "A to B", "B from A"));
    EXPECT_EQ(diary.Machine.CurrentStateName(), "B");

    diary.AtNextExit = [&] { diary.Machine.ChangeState<C>(); };
    diary.Machine.ChangeState<A>();
    // B is still current when its exit asks for C, so it is exited twice. C is entered from B,
    // then the outer change resumes and enters A from C, so the outer target wins.
    EXPECT_THAT(diary.Take(), ElementsAre("B to A", "B to C", "C from B", "A from C"));
}

TEST(FSM, RefusesAStateOfAnotherMachine) {
    Diary diary;
    diary.Machine.ChangeState<A>();
    ExpectError("State Class : Foreign is not a BaseState`1!");
    diary.Machine.ChangeState<Foreign>();
    EXPECT_THAT(diary.Take(), ElementsAre("A from "));
    EXPECT_EQ(diary.Machine.CurrentStateName(), "A");
}

}  // namespace
}  // namespace threefold
