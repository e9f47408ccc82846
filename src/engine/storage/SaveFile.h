#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/JsonFwd.h"
#include "engine/storage/Database.h"

namespace threefold {

template <class T>
Json ToJson(const T& value);
template <class T>
void FromJson(const Json& json, T& value);

// The save file: whole objects under text keys. `Load` and `Save` need "engine/core/Json.h" where they are called.
class SaveFile {
public:
    static SaveFile& Instance();
    SaveFile();

    bool Exists() const { return !mDatabase.All().empty(); }
    bool HasKey(std::string_view key) const { return mDatabase.Has(key); }
    void DeleteKey(std::string_view key) { mDatabase.Erase(key); }

    // False when the key is absent or its entry is unreadable; `value` may then be partly filled.
    template <class T>
    bool Load(std::string_view key, T& value) {
        return LoadJson(key, [&](const Json& json) { FromJson(json, value); });
    }
    // True once the value is in the file.
    template <class T>
    bool Save(std::string_view key, const T& value, Database::Sync sync = Database::Sync::Later) {
        return SaveJson(key, ToJson(value), sync);
    }

    // An entry that is not JSON, or that `read` refuses with a JsonError, is logged and moved to another key.
    bool LoadJson(std::string_view key, const std::function<void(const Json&)>& read);
    bool SaveJson(std::string_view key, const Json& value, Database::Sync sync = Database::Sync::Later);

    std::optional<std::string> LoadText(std::string_view key) const { return mDatabase.Get(key); }
    void SaveText(std::string_view key, std::string_view text) { mDatabase.Set(key, text); }

    // When this start set the file aside as unreadable, takes the entry from the copy, where that part of it can still
    // be read. Only the first call for a key in a start does so, which has to come before the key is first written,
    // so that nothing that is changed or removed afterwards comes back.
    void Recover(std::string_view key);

private:
    Database mDatabase;
    std::set<std::string, std::less<>> mRecovered;
};

}  // namespace threefold
