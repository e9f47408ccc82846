/*
 * Starts the configured modules one at a time and keeps them in a registry keyed by type. Init
 * stores the callback and starts the first module; each module reports its end through
 * DelInitDone, which starts the next, until the names run out and the callback runs. The registry,
 * the position in the list and the root node live in one shared state.
 */
#include "framework/kernel/BQGame.h"

#include <stdexcept>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Log.h"
#include "framework/kernel/ClassName.h"

namespace threefold {
namespace {

struct Framework {
    Action mDelInitDone;
    std::unordered_map<std::type_index, Ref<BQManagerBase>> mModules;
    Ref<Node> mFrameworkGob;
    std::size_t mInitIndex = 0;
};

Framework& State() {
    return Singleton<Framework>();
}

Node* Root() {
    Ref<Node>& root = State().mFrameworkGob;
    // Made on first use, so CreatePersistentNode also works before Init.
    if (!root) {
        root = Node::Create("BQFramework");
        root->KeepAcrossScenes();
    }
    return root;
}

std::string MissingModule(const std::type_info& type) {
    return Format("Module [{0}] has't registered yet!", ClassName(type));
}

}  // namespace

void BQGame::Init(Action initDone) {
    State().mDelInitDone = std::move(initDone);
    Root();
    InitNextModule();
}

Node* BQGame::CreatePersistentNode(const std::string& name) {
    return Node::Create(name, Root());
}

void BQGame::InitNextModule() {
    const auto& names = BQConfig::Instance().ModuelNames;
    if (State().mInitIndex >= names.size()) return InitDone();

    // The index moves on before the module runs, because a module that finishes at once re-enters
    // this function from its own Init.
    const std::string name = names[State().mInitIndex++];
    Log::Info("BQFramework:Init {0}", name);
    BQManagerBase* module = CreatePersistentNode(name)->AddComponent(name).As<BQManagerBase>();
    if (!module) return Log::Error("BQConfig.ModuelNames: {0} is not a module", name);
    // The key is the type of the object itself, not BQManagerBase, so lookups must name the
    // concrete class.
    Register(typeid(*module), module);
    module->DelInitDone = &BQGame::InitNextModule;
    module->Init();
}

void BQGame::InitDone() {
    for (const auto& [type, module] : State().mModules)
        if (module) module->DelInitDone = nullptr;
    State().mDelInitDone.Take()();
}

BQManagerBase* BQGame::Find(const std::type_info& type) {
    const auto& modules = State().mModules;
    const auto found = modules.find(type);
    return found == modules.end() ? nullptr : found->second.Get();
}

BQManagerBase& BQGame::Require(const std::type_info& type) {
    BQManagerBase* module = Find(type);
    if (!module) throw std::logic_error(MissingModule(type));
    return *module;
}

void BQGame::ReportMissing(const std::type_info& type) {
    Log::Error(MissingModule(type));
}

void BQGame::Register(const std::type_info& type, BQManagerBase* module) {
    // The first module of a type stays; a later one does not replace it.
    State().mModules.try_emplace(type, module);
}

void BQGame::Unregister(const std::type_info& type, BQManagerBase* module) {
    // A duplicate that was never entered cannot remove the registered one.
    if (Find(type) == module) State().mModules.erase(type);
}

}  // namespace threefold
