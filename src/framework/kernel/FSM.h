#pragma once

#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "framework/kernel/ClassName.h"

namespace threefold {

// Names a state class, or none.
class StateType {
public:
    StateType() = default;
    StateType(std::nullptr_t) {}

    template <class State>
    static StateType Of() {
        return {typeid(State), []() -> std::unique_ptr<Object> { return std::make_unique<State>(); }};
    }

    // True for exactly this class.
    template <class State>
    bool Is() const {
        return mClass && *mClass == typeid(State);
    }
    std::string Name() const { return mClass ? ClassName(*mClass) : std::string(); }
    explicit operator bool() const { return mClass != nullptr; }
    bool operator==(const StateType& other) const {
        return mClass && other.mClass ? *mClass == *other.mClass : mClass == other.mClass;
    }

private:
    template <class>
    friend class FSM;
    using Factory = std::unique_ptr<Object> (*)();

    StateType(const std::type_info& type, Factory create) : mClass(&type), mCreate(create) {}

    const std::type_info* mClass = nullptr;
    Factory mCreate = nullptr;
};

template <class Master>
class FSM;

// One state of a machine. It is made once and re-entered, so EnterState resets whatever it relies on.
template <class Master>
class BaseState : public Object {
public:
    virtual void EnterState(StateType /*lastState*/) {}
    virtual void ExitState(StateType /*nextState*/) {}
    virtual void ExecuteState(float /*deltaTime*/) {}

    void SetFSM(FSM<Master>& machine) { mFSM = &machine; }
    void SetMaster(Master& master) { mMaster = &master; }

    void ChangeState(StateType type) { mFSM->ChangeState(type); }
    template <class State>
    void ChangeState() {
        ChangeState(StateType::Of<State>());
    }

protected:
    // The master owns the machine, which owns the state: neither can go first.
    Master* mMaster = nullptr;
    FSM<Master>* mFSM = nullptr;
};

// A state machine that keeps one instance of each state class. A state may ask for a change in any of its steps.
template <class Master>
class FSM {
public:
    using State = BaseState<Master>;
    using StateMap = std::map<std::type_index, std::unique_ptr<State>>;

    explicit FSM(Master& master) : mMaster(master) {}
    FSM(const FSM&) = delete;
    FSM& operator=(const FSM&) = delete;

    // None empties the machine. Without force, a change to the current state does nothing.
    void ChangeState(StateType type, bool force = false) {
        State* next = type ? FindOrCreate(type) : nullptr;
        if (type && (!next || (next == mCurrentState && !force))) return;
        if (mCurrentState) mCurrentState->ExitState(type);
        mCurrentState = next;
        const StateType last = std::exchange(mCurrentType, type);
        if (next) next->EnterState(last);
    }
    template <class Next>
    void ChangeState(bool force = false) {
        ChangeState(StateType::Of<Next>(), force);
    }

    // Caches a state that was made by name, unless its class has an instance already.
    StateType Adopt(std::unique_ptr<State> state) {
        const StateType type(typeid(*state), nullptr);
        state->SetFSM(*this);
        state->SetMaster(mMaster);
        mStateDic.try_emplace(*type.mClass, std::move(state));
        return type;
    }

    void Execute(float deltaTime) {
        if (mActive && mCurrentState) mCurrentState->ExecuteState(deltaTime);
    }
    void SetActive(bool active) { mActive = active; }

    State* CurrentState() const { return mCurrentState; }
    StateType CurrentStateType() const { return mCurrentType; }
    std::string CurrentStateName() const { return mCurrentType.Name(); }
    const StateMap& StateDic() const { return mStateDic; }

private:
    State* FindOrCreate(StateType type) {
        if (const auto found = mStateDic.find(*type.mClass); found != mStateDic.end()) return found->second.get();
        std::unique_ptr<Object> object = type.mCreate ? type.mCreate() : nullptr;
        auto* state = dynamic_cast<State*>(object.get());
        if (!state) {
            Log::Error("State Class : {0} is not a BaseState`1!", type.Name());
            return nullptr;
        }
        Adopt(std::unique_ptr<State>(static_cast<State*>(object.release())));
        return state;
    }

    StateMap mStateDic;
    Master& mMaster;
    State* mCurrentState = nullptr;
    StateType mCurrentType;
    bool mActive = true;
};

}  // namespace threefold
