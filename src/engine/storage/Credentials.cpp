#include "engine/storage/Credentials.h"

#include <libsecret/secret.h>

#include <condition_variable>
#include <cstdlib>
#include <thread>

#include "engine/app/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/crypto/Crypto.h"

namespace threefold {
namespace {

const SecretSchema KEY_SCHEMA{
    "threefold.CredentialKey", SECRET_SCHEMA_NONE, {{"folder", SECRET_SCHEMA_ATTRIBUTE_STRING}}};

// The desktop's keyring, given up after a moment: a locked one would wait for its password.
class Keyring {
public:
    static bool IsReachable() {
        return Application::Current().Options().HasWindow && std::getenv("DBUS_SESSION_BUS_ADDRESS");
    }

    explicit Keyring(std::string folder)
        : mFolder(std::move(folder)), mWatchdog([this](std::stop_token stop) {
              std::mutex mutex;
              std::unique_lock lock(mutex);
              std::condition_variable_any().wait_for(lock, stop, std::chrono::seconds(2), [] { return false; });
              g_cancellable_cancel(mCancel.get());
          }) {}

    std::string Lookup() const {
        const std::unique_ptr<gchar, decltype(&secret_password_free)> hex(
            secret_password_lookup_sync(&KEY_SCHEMA, mCancel.get(), nullptr, "folder", mFolder.c_str(), nullptr),
            secret_password_free);
        return hex ? crypto::FromHex(hex.get()).value_or("") : "";
    }

    bool Store(std::string_view key) const {
        return secret_password_store_sync(&KEY_SCHEMA, SECRET_COLLECTION_DEFAULT, "Threefold",
                                          crypto::ToHex(key).c_str(), mCancel.get(), nullptr, "folder", mFolder.c_str(),
                                          nullptr);
    }

private:
    std::string mFolder;
    std::unique_ptr<GCancellable, decltype(&g_object_unref)> mCancel{g_cancellable_new(), g_object_unref};
    std::jthread mWatchdog;
};

}  // namespace

Credentials& Credentials::Instance() {
    return Singleton<Credentials>();
}

Credentials::Credentials() : mFolder(Application::Current().DataFolder()), mDatabase(mFolder / "credentials.db") {}

const std::string& Credentials::Key() {
    const auto file = mFolder / "credentials.key";
    if (mKey.empty()) mKey = ReadFile(file).value_or("");
    if (mKey.size() == crypto::SEAL_KEY_SIZE) return mKey;

    std::optional<Keyring> keyring;
    if (Keyring::IsReachable()) mKey = keyring.emplace(std::filesystem::absolute(mFolder)).Lookup();
    if (mKey.size() == crypto::SEAL_KEY_SIZE) return mKey;

    mKey = crypto::RandomBytes(crypto::SEAL_KEY_SIZE);
    const bool stored = (keyring && keyring->Store(mKey)) || WriteFile(file, mKey, true);
    if (!stored) Log::Error("{0} could not be written", file.string());
    return mKey;
}

std::string Credentials::Get(std::string_view name) {
    const auto stored = mDatabase.Get(name);
    const auto sealed = stored ? crypto::FromBase64(*stored) : std::nullopt;
    return sealed ? crypto::Unseal(*sealed, Key()).value_or("") : "";
}

void Credentials::Set(std::string_view name, std::string_view secret) {
    if (secret.empty()) return mDatabase.Erase(name);
    mDatabase.Set(name, crypto::ToBase64(crypto::Seal(secret, Key()).value()));
}

}  // namespace threefold
