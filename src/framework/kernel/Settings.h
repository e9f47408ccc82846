#pragma once

#include <boost/describe/class.hpp>
#include <optional>
#include <string>
#include <typeinfo>

#include "engine/core/JsonFwd.h"
#include "engine/core/Singleton.h"

namespace threefold {

// Reads settings classes: described structs, filled from content/settings/<Class>.json and then from the command
// line's `--set Class.Field=value`. A class enrols with REGISTER_SETTINGS (RegisterSettings.h).
class SettingsStore {
public:
    // What the store needs to know of a class without seeing it.
    struct Class {
        std::string Name;
        Json (*Defaults)();
        // Throws JsonError. Without an object it only checks that the values fit.
        void (*Read)(const Json& json, void* object);
    };

    // The same object for the whole run. What the file leaves out keeps the struct's default.
    template <class T>
    static T& Get() {
        return Singleton<Slot<T>>().Value;
    }

    // For the start-up: one line on the first override or file with an unknown class or field, or an unfit value.
    static std::optional<std::string> FindFault();

    static bool Register(const std::type_info& type, Class description);

private:
    template <class T>
    struct Slot {
        T Value{};
        Slot() { Fill(typeid(T), &Value); }
    };

    static void Fill(const std::type_info& type, void* object);
};

// Base of the framework's configuration classes, which are read like settings.
template <class T>
struct ConfigBase {
    static T& Instance() { return SettingsStore::Get<T>(); }
};

}  // namespace threefold
