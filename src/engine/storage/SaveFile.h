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
// Each write says whether it is in the file. One that the file refused is still kept for this run, and `Retry` writes
// it again, so that the first write that goes through keeps all of it.
class SaveFile {
public:
    static SaveFile& Instance();
    SaveFile();
    SaveFile(const SaveFile&) = delete;
    ~SaveFile();

    bool Exists() const { return !mDatabase.All().empty(); }
    bool HasKey(std::string_view key) const { return mDatabase.Has(key); }
    [[nodiscard]] bool DeleteKey(std::string_view key);

    // False when the key is absent or its entry is unreadable; `value` may then be partly filled.
    template <class T>
    bool Load(std::string_view key, T& value) {
        return LoadJson(key, [&](const Json& json) { FromJson(json, value); });
    }
    // True once the value is in the file.
    template <class T>
    [[nodiscard]] bool Save(std::string_view key, const T& value, Database::Sync sync = Database::Sync::Later) {
        return SaveJson(key, ToJson(value), sync);
    }

    // An entry that is not JSON, or that `read` refuses with a JsonError, is logged and moved to another key.
    bool LoadJson(std::string_view key, const std::function<void(const Json&)>& read);
    [[nodiscard]] bool SaveJson(std::string_view key, const Json& value, Database::Sync sync = Database::Sync::Later);

    std::optional<std::string> LoadText(std::string_view key) const { return mDatabase.Get(key); }
    [[nodiscard]] bool SaveText(std::string_view key, std::string_view text);

    // Whether a write that the file refused has not gone through since, or the file could not be opened.
    bool IsRefusing() const { return !mRefused.empty() || !mDatabase.IsOpen(); }
    // Whether it refuses as a full disk does, which takes the writes once space is freed, and not as a damaged file,
    // which no freed space mends.
    bool IsWaitingForRoom() const { return IsRefusing() && !mDatabase.IsDamaged(); }
    // Opens the file that could not be opened, and writes again each entry that the file refused, as this run holds it
    // now. True once none is left.
    bool Retry();

    // When this start set the file aside as unreadable, takes the entry from the copy, where that part of it can still
    // be read. Only the first call for a key in a start does so, which has to come before the key is first written,
    // so that nothing that is changed or removed afterwards comes back.
    void Recover(std::string_view key);

private:
    // Keeps count of the keys whose last write the file refused.
    bool Written(std::string_view key, bool isWritten);

    Database mDatabase;
    std::set<std::string, std::less<>> mRefused;
    std::set<std::string, std::less<>> mRecovered;
};

}  // namespace threefold
