#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/Database.h"

namespace threefold {

// Where the desktop keeps the keys of its programs.
class Keyring {
public:
    virtual ~Keyring() = default;
    // Null when the keyring does not answer or is not there at this start, and empty when it has no key for the folder.
    virtual std::optional<std::string> Lookup(const std::string& folder) = 0;
    virtual bool Store(const std::string& folder, std::string_view key) = 0;
};

// Secrets such as the session token, sealed with AES-GCM. Each data folder has a key of its own, which the desktop's
// keyring holds when one is running and unlocked, and an owner-only file otherwise.
//
// A new key is made only while no secret is stored, since one that replaced an earlier key would leave the secrets of
// that key unreadable. While the folder's key is out of reach, the secrets that it sealed wait for a start that has it,
// and new ones are sealed with a spare key in a file of its own, which every later start tries as well.
class Credentials {
public:
    static Credentials& Instance();
    Credentials();

    // Empty when there is no such secret, and null when there is one that none of the keys at hand opens.
    std::optional<std::string> Get(std::string_view name);
    // An empty secret removes the entry.
    void Set(std::string_view name, std::string_view secret);

    // Takes the desktop's keyring's place. Before the first Get or Set.
    void SetKeyring(std::shared_ptr<Keyring> keyring) { mKeyring = std::move(keyring); }

private:
    const std::vector<std::string>& Keys();
    // True when the keyring answered.
    bool AskKeyring();
    void Add(const std::optional<std::string>& key);

    std::filesystem::path mFolder;
    Database mDatabase;
    std::shared_ptr<Keyring> mKeyring;
    // The first one seals.
    std::vector<std::string> mKeys;
    bool mHasKeys = false;
    bool mHasAskedKeyring = false;
};

}  // namespace threefold
