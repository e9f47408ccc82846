#include "engine/storage/Credentials.h"

#include <libsecret/secret.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <thread>
#include <utility>

#include "engine/app/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/crypto/Crypto.h"
#include "engine/storage/PlayerFiles.h"

namespace threefold {
namespace {

constexpr auto KEY_FILE = "credentials.key";
constexpr auto SPARE_KEY_FILE = "credentials.spare.key";
constexpr auto KEYRING_CLAIM = "credentials.keyring";
// The spare names that are tried in turn while the ones before them hold no key.
constexpr int SPARE_NAMES = 8;

std::filesystem::path SpareKeyFile(const std::filesystem::path& folder, int index) {
    return folder / (index == 0 ? std::string(SPARE_KEY_FILE) : Format("credentials.spare-{0}.key", index + 1));
}

const SecretSchema KEY_SCHEMA{
    "threefold.CredentialKey", SECRET_SCHEMA_NONE, {{"folder", SECRET_SCHEMA_ATTRIBUTE_STRING}}};

// Cancels a call to the keyring after a moment: a locked one would wait for its password.
class Deadline {
public:
    Deadline()
        : mWatchdog([this](std::stop_token stop) {
              std::mutex mutex;
              std::unique_lock lock(mutex);
              std::condition_variable_any().wait_for(lock, stop, std::chrono::seconds(2), [] { return false; });
              g_cancellable_cancel(mCancel.get());
          }) {}

    GCancellable* Cancellable() const { return mCancel.get(); }

private:
    std::unique_ptr<GCancellable, decltype(&g_object_unref)> mCancel{g_cancellable_new(), g_object_unref};
    std::jthread mWatchdog;
};

class DesktopKeyring : public Keyring {
public:
    std::optional<std::string> Lookup(const std::string& folder) override {
        if (!IsReachable()) return std::nullopt;
        const Deadline deadline;
        GError* error = nullptr;
        const std::unique_ptr<gchar, decltype(&secret_password_free)> hex(
            secret_password_lookup_sync(&KEY_SCHEMA, deadline.Cancellable(), &error, "folder", folder.c_str(), nullptr),
            secret_password_free);
        if (error) {
            Log::Warning("The keyring did not answer: {0}", error->message);
            g_error_free(error);
            return std::nullopt;
        }
        return hex ? crypto::FromHex(hex.get()).value_or("") : "";
    }

    bool Store(const std::string& folder, std::string_view key) override {
        if (!IsReachable()) return false;
        const Deadline deadline;
        return secret_password_store_sync(&KEY_SCHEMA, SECRET_COLLECTION_DEFAULT, "Threefold",
                                          crypto::ToHex(key).c_str(), deadline.Cancellable(), nullptr, "folder",
                                          folder.c_str(), nullptr);
    }

private:
    static bool IsReachable() {
        return Application::Current().Options().HasWindow && std::getenv("DBUS_SESSION_BUS_ADDRESS");
    }
};

}  // namespace

Credentials& Credentials::Instance() {
    return Singleton<Credentials>();
}

Credentials::Credentials()
    : mFolder(Application::Current().DataFolder()),
      // A sealed secret's order is told that it is saved only once it is synced.
      mDatabase(mFolder / "credentials.db", Database::Sync::AtOnce),
      mKeyring(std::make_shared<DesktopKeyring>()) {
    PlayerFiles::Add(mDatabase);
}

Credentials::~Credentials() {
    PlayerFiles::Remove(mDatabase);
}

bool Credentials::Add(const std::optional<std::string>& key) {
    if (!key || key->size() != crypto::SEAL_KEY_SIZE) return false;
    if (std::ranges::find(mKeys.all, *key) == mKeys.all.end()) mKeys.all.push_back(*key);
    return true;
}

bool Credentials::AskKeyring() {
    mHasAskedKeyring = true;
    const auto key = mKeyring->Lookup(std::filesystem::absolute(mFolder).string());
    Add(key);
    return key.has_value();
}

std::optional<std::string> Credentials::SaveKey(const std::filesystem::path& path, const std::string& key) {
    switch (CreateNewFile(path, key)) {
        case Creation::Made:
            return key;
        case Creation::Taken:
            // Another process saved its key first, so both take that one.
            if (auto saved = ReadFile(path); Add(saved)) return saved;
            return std::nullopt;
        case Creation::Failed:
            break;
    }
    Log::Warning("{0} could not be saved", path.string());
    return std::nullopt;
}

const Credentials::KeySet& Credentials::Keys() {
    if (std::exchange(mHasKeys, true)) return mKeys;
    const auto file = mFolder / KEY_FILE;
    Add(ReadFile(file));
    const bool hasAnswer = mKeys.all.empty() && AskKeyring();
    for (int index = 0; index < SPARE_NAMES; ++index) Add(ReadFile(SpareKeyFile(mFolder, index)));
    if (!mKeys.all.empty()) {
        mKeys.seal = mKeys.all.front();
        return mKeys;
    }

    // Whether anything is sealed is not known, and nothing can be sealed either, until the file opens.
    if (!mDatabase.IsOpen()) {
        mHasKeys = false;
        return mKeys;
    }
    const std::string key = crypto::RandomBytes(crypto::SEAL_KEY_SIZE);
    if (mDatabase.All().empty()) {
        // Nothing is sealed yet, so no earlier key can hold anything that this one would hide.
        const std::string folder = std::filesystem::absolute(mFolder).string();
        // The keyring keeps whichever key was stored last, so only the start that claims it first stores one there,
        // and another takes a file.
        const bool isClaimed = hasAnswer && CreateNewFile(mFolder / KEYRING_CLAIM, "") == Creation::Made;
        mKeys.seal = isClaimed && mKeyring->Store(folder, key) ? std::optional(key) : SaveKey(file, key);
    } else {
        Log::Warning(
            "The credentials' key is out of reach: what it sealed waits for a start that has it, and new secrets "
            "take a spare key");
    }
    // A file of one of these names that holds no key is left as it is: one that cannot be read may still hold the key
    // of some secrets, and two processes that replaced a short one at once could each replace the other's key.
    for (int index = 0; !mKeys.seal && index < SPARE_NAMES; ++index) {
        mKeys.seal = SaveKey(SpareKeyFile(mFolder, index), key);
    }
    if (!Add(mKeys.seal)) Log::Error("No key of the credentials could be saved, so this start seals no secret");
    return mKeys;
}

std::optional<std::string> Credentials::Get(std::string_view name) {
    if (const auto unsealed = mUnsealed.find(name); unsealed != mUnsealed.end()) return unsealed->second;
    if (!mDatabase.IsOpen()) return std::nullopt;
    const auto stored = mDatabase.Get(name);
    if (!stored) return "";
    const auto sealed = crypto::FromBase64(*stored);
    if (!sealed) return std::nullopt;
    const auto open = [&]() -> std::optional<std::string> {
        for (const std::string& key : Keys().all) {
            if (auto secret = crypto::Unseal(*sealed, key)) return secret;
        }
        return std::nullopt;
    };
    auto secret = open();
    // An earlier version could leave a key file in front of the keyring's key.
    if (!secret && !mHasAskedKeyring && AskKeyring()) secret = open();
    return secret;
}

bool Credentials::Set(std::string_view name, std::string_view secret) {
    if (const auto unsealed = mUnsealed.find(name); unsealed != mUnsealed.end()) mUnsealed.erase(unsealed);
    if (secret.empty()) return mDatabase.Erase(name);
    const std::optional<std::string>& key = Keys().seal;
    if (key && mDatabase.Set(name, crypto::ToBase64(crypto::Seal(secret, *key).value()))) return true;
    // Nothing is left that no key could open, nor an earlier secret that a later start would take for this one.
    // The secret is kept in memory for this run whatever the file takes.
    (void)mDatabase.Erase(name);
    mUnsealed.emplace(name, secret);
    return false;
}

}  // namespace threefold
