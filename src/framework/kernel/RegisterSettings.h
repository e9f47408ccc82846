/*
 * Enrols a settings class under its type, with one function that gives its defaults as JSON and
 * one that reads JSON into an object passed as void*.
 */
#pragma once

#include "engine/core/Json.h"
#include "framework/kernel/Settings.h"

// In one .cpp file, inside the namespace.
#define REGISTER_SETTINGS(Class) \
    [[maybe_unused]] static const bool IS##Class##Registered = ::threefold::RegisterSettings<Class>(#Class);

namespace threefold {

template <class T>
bool RegisterSettings(std::string name) {
    const auto read = [](const Json& json, void* object) {
        // Without an object the values land here, so an unfit one still throws.
        T scratch{};
        FromJson(json, object ? *static_cast<T*>(object) : scratch);
    };
    return SettingsStore::Register(typeid(T), {std::move(name), [] { return ToJson(T{}); }, read});
}

}  // namespace threefold
