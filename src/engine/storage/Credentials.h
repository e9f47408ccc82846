#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/storage/Database.h"

namespace threefold {

// Secrets such as the session token, sealed with AES-GCM. Each data folder has a key of its own, which the desktop's
// keyring holds when one is running and unlocked, and an owner-only file otherwise.
class Credentials {
public:
    static Credentials& Instance();
    Credentials();

    // Empty when there is no such secret or it cannot be unsealed.
    std::string Get(std::string_view name);
    // An empty secret removes the entry.
    void Set(std::string_view name, std::string_view secret);

private:
    const std::string& Key();

    std::filesystem::path mFolder;
    Database mDatabase;
    std::string mKey;
};

}  // namespace threefold
