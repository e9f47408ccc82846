#pragma once

#include <memory>
#include <string>

#include "engine/core/Json.h"
#include "engine/core/Singleton.h"
#include "engine/storage/SaveFile.h"
#include "framework/kernel/ClassName.h"
#include "framework/kernel/StorageBase.h"

// In the storage class's .cpp file, inside the namespace.
#define DEFINE_STORAGE(Class) template class StorageBase<Class>;

namespace threefold {
namespace storage_detail {

inline constexpr const char* VERSION_KEY = "mDataVersion";

template <class T>
struct Slot {
    std::unique_ptr<T> mInstance;
};

// True the first time only: each sets its flag in the preferences.
bool ClaimFirstDefault(const std::string& className);
bool ClaimBuildDefault(const std::string& className);

}  // namespace storage_detail

template <class T>
T& StorageBase<T>::Instance() {
    const auto& instance = Singleton<storage_detail::Slot<T>>().mInstance;
    if (!instance) Load();
    return *instance;
}

template <class T>
bool StorageBase<T>::Save() {
    // There is no instance yet while a constructor or the reading of the entry goes through a saving setter.
    const auto& instance = Singleton<storage_detail::Slot<T>>().mInstance;
    if (!instance) return false;
    Json json = threefold::ToJson(*instance);
    if (const auto version = instance->DataVersion()) json[storage_detail::VERSION_KEY] = version;
    return SaveFile::Instance().SaveJson(ClassName<T>(), json);
}

template <class T>
void StorageBase<T>::SetDataVersion(std::int64_t version) {
    mDataVersion = version;
    Save();
}

template <class T>
void StorageBase<T>::Load() {
    using namespace storage_detail;
    const std::string& name = ClassName<T>();
    auto stored = std::make_unique<T>();
    std::optional<Json> entry;
    const bool wasSaved = SaveFile::Instance().LoadJson(name, [&](const Json& json) {
        threefold::FromJson(json, *stored);
        entry = json;
        if (json.contains(VERSION_KEY))
            threefold::FromJson(json[VERSION_KEY], static_cast<StorageBase&>(*stored).mDataVersion);
    });
    // An unreadable entry may have filled some of the fields.
    if (!wasSaved) stored = std::make_unique<T>();

    StorageBase& instance = *(Singleton<Slot<T>>().mInstance = std::move(stored));
    if (wasSaved) instance.ReadOlderForm(*entry);
    if (!wasSaved && ClaimFirstDefault(name)) instance.InitFirstDefault();
    if (ClaimBuildDefault(name)) instance.InitBuildDefault();
    Save();
}

}  // namespace threefold
