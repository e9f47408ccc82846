#pragma once

#include <string>
#include <string_view>

#include "engine/storage/Database.h"

namespace threefold {

// Small values of the player, written at once. A key that holds another kind of value reads as the fallback.
class Preferences {
public:
    static Preferences& Instance();
    Preferences();
    Preferences(const Preferences&) = delete;
    ~Preferences();

    bool HasKey(std::string_view key) const { return mDatabase.Has(key); }
    // Each write is true once it is in the file.
    [[nodiscard]] bool DeleteKey(std::string_view key) { return mDatabase.Erase(key); }

    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;

    [[nodiscard]] bool SetInt(std::string_view key, int value);
    [[nodiscard]] bool SetFloat(std::string_view key, float value);
    [[nodiscard]] bool SetString(std::string_view key, std::string_view value);

private:
    Database mDatabase;
};

}  // namespace threefold
