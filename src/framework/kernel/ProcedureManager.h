#pragma once

#include <string>

#include "framework/kernel/BQGame.h"
#include "framework/kernel/FSM.h"

namespace threefold {

class ProcedureManager;

// One stage of the game's flow. The one that the settings name needs REGISTER_CLASS(ProcedureBase, Class).
class ProcedureBase : public BaseState<ProcedureManager> {};

// Names the first procedure; empty or "None" starts none.
struct ProcedureSettings {
    std::string StartProcedureName = "ProcedureInit";
};
BOOST_DESCRIBE_STRUCT(ProcedureSettings, (), (StartProcedureName))

// Runs the current procedure.
class ProcedureManager : public Module<ProcedureManager> {
public:
    void Init() override { InitDone(); }
    void StartProcedure();

    // With force, the current procedure is left and entered again.
    template <class Procedure>
    void ChangeProcedure(bool force = false) {
        mFSM.ChangeState<Procedure>(force);
        mCurrentProcName = mFSM.CurrentStateName();
    }

    // The class name of the procedure after the last change made here; empty before the first.
    const std::string& CurrentProcName() const { return mCurrentProcName; }

    ProcedureBase* GetCurrent() const { return dynamic_cast<ProcedureBase*>(mFSM.CurrentState()); }
    // Also true for a class derived from the one asked for.
    template <class Procedure>
    bool IsCurrent() const {
        return dynamic_cast<Procedure*>(GetCurrent()) != nullptr;
    }
    // Null for one that was never entered.
    template <class Procedure>
    Procedure* GetProcedure() const {
        const auto found = mFSM.StateDic().find(typeid(Procedure));
        return found == mFSM.StateDic().end() ? nullptr : static_cast<Procedure*>(found->second.get());
    }

private:
    void Update() override;

    std::string mCurrentProcName;
    FSM<ProcedureManager> mFSM{*this};
};

// Starts the framework, and then the first procedure, when its node becomes active.
class BQInitScene : public Component {
protected:
    void Start() override;

private:
    void FrameworkDone();
};

}  // namespace threefold
