/*
 * Carries the game from start-up into its procedures: BQInitScene starts the framework, its
 * callback starts the procedure that the settings name, and Update then executes the current one.
 */
#include "framework/kernel/ProcedureManager.h"

#include "engine/core/Time.h"
#include "engine/scene/ComponentClass.h"
#include "framework/kernel/CodeManager.h"

namespace threefold {

REGISTER_COMPONENT(ProcedureManager)
REGISTER_COMPONENT(BQInitScene)

void ProcedureManager::StartProcedure() {
    const std::string& name = BQGame::GetSettings<ProcedureSettings>().StartProcedureName;
    if (!CodeManager::NamesClass(name)) return;
    if (auto first = CodeManager::Instance().Create<ProcedureBase>(name)) {
        // Adopt has to come first: the type it returns has no factory, so the change can find the
        // state only in the machine's cache.
        mFSM.ChangeState(mFSM.Adopt(std::move(first)));
        mCurrentProcName = mFSM.CurrentStateName();
    }
}

void ProcedureManager::Update() {
    mFSM.Execute(Time::Delta());
}

void BQInitScene::Start() {
    BQGame::Init({this, &BQInitScene::FrameworkDone});
}

void BQInitScene::FrameworkDone() {
    ProcedureManager::Instance().StartProcedure();
}

}  // namespace threefold
