#pragma once

#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/scene/Node.h"
#include "framework/kernel/Settings.h"

namespace threefold {

// Base of the framework's modules. Init must end, at once or later, in one call of InitDone.
class BQManagerBase : public Component {
public:
    Action DelInitDone;

    virtual void Init() = 0;

protected:
    void InitDone() { DelInitDone(); }
};

// Names the modules, in the order in which they start.
struct BQConfig : ConfigBase<BQConfig> {
    std::vector<std::string> ModuelNames;
};
BOOST_DESCRIBE_STRUCT(BQConfig, (), (ModuelNames))

// The module registry: starts the modules one after another and finds them afterwards.
class BQGame {
public:
    static void Init(Action initDone);

    // Null, and an error in the log, for a module that has not been started.
    template <class T>
    static T* GetModule() {
        T* module = FindModule<T>();
        if (!module) ReportMissing(typeid(T));
        return module;
    }
    // For code that also runs before the framework does, and for which null is no fault.
    template <class T>
    static T* FindModule() {
        return static_cast<T*>(Find(typeid(T)));
    }
    template <class T>
    static T& GetSettings() {
        return SettingsStore::Get<T>();
    }

    template <class T>
    static void RegisterModule(T* module) {
        Register(typeid(T), module);
    }
    template <class T>
    static void UnregisterModule(T* module) {
        Unregister(typeid(T), module);
    }

    // A new child of the root that modules and component singletons share, and that survives scene loads.
    static Node* CreatePersistentNode(const std::string& name);

private:
    template <class>
    friend class Module;

    static void InitNextModule();
    static void InitDone();
    static BQManagerBase* Find(const std::type_info& type);
    static BQManagerBase& Require(const std::type_info& type);
    static void ReportMissing(const std::type_info& type);
    static void Register(const std::type_info& type, BQManagerBase* module);
    static void Unregister(const std::type_info& type, BQManagerBase* module);
};

// What a module derives from. Its .cpp file says REGISTER_COMPONENT, and BQConfig.json lists it.
template <class T>
class Module : public BQManagerBase {
public:
    // Throws while the module has not been started; the frame logs that and carries on.
    static T& Instance() { return static_cast<T&>(BQGame::Require(typeid(T))); }
};

}  // namespace threefold
