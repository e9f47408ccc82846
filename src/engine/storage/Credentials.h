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
//
// A key seals nothing before it is safely saved, and a key file is never replaced: of two processes that make one at
// once, both take the one that was saved first, and only the first that claims the keyring stores a key there. When no
// key can be saved, this start seals nothing.
class Credentials {
public:
    static Credentials& Instance();
    Credentials();
    Credentials(const Credentials&) = delete;
    ~Credentials();

    // Empty when there is no such secret, and null when there is one that none of the keys at hand opens, or when the
    // credentials cannot be read at this start.
    std::optional<std::string> Get(std::string_view name);
    // An empty secret removes the entry. False when the secret could not be sealed and saved, since no key is saved or
    // the credentials cannot be written: it is then kept for this run only, and the caller may keep it otherwise.
    bool Set(std::string_view name, std::string_view secret);
    // True when a key is saved and the credentials can be written, so that Set seals.
    bool CanSeal() { return mDatabase.IsOpen() && Keys().seal.has_value(); }

    // Takes the desktop's keyring's place. Before the first Get or Set.
    void SetKeyring(std::shared_ptr<Keyring> keyring) { mKeyring = std::move(keyring); }

private:
    struct KeySet {
        std::vector<std::string> all;
        // Saved, and the one that seals.
        std::optional<std::string> seal;
    };

    const KeySet& Keys();
    // True when the keyring answered.
    bool AskKeyring();
    bool Add(const std::optional<std::string>& key);
    // The key that was saved under this name, by this call or before it.
    std::optional<std::string> SaveKey(const std::filesystem::path& path, const std::string& key);

    std::filesystem::path mFolder;
    Database mDatabase;
    std::shared_ptr<Keyring> mKeyring;
    KeySet mKeys;
    // The secrets of this run that no key sealed.
    Database::Entries mUnsealed;
    bool mHasKeys = false;
    bool mHasAskedKeyring = false;
};

}  // namespace threefold
