/*
 * Keeps JSON and plain text under keys in one database. Saves and deletions pass through Written,
 * which notes a key that the file refused until a later write of it succeeds, and Retry goes
 * through those keys. An entry that fails to load is moved to a spare key, and Recover fetches
 * entries from a database file that was set aside.
 */
#include "engine/storage/SaveFile.h"

#include "engine/app/Application.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/storage/PlayerFiles.h"

namespace threefold {

SaveFile& SaveFile::Instance() {
    return Singleton<SaveFile>();
}

SaveFile::SaveFile() : mDatabase(Application::Current().DataFolder() / "save.db") {
    PlayerFiles::Add(mDatabase);
}

SaveFile::~SaveFile() {
    PlayerFiles::Remove(mDatabase);
}

bool SaveFile::LoadJson(std::string_view key, const std::function<void(const Json&)>& read) {
    const auto text = mDatabase.Get(key);
    if (!text) return false;
    try {
        const auto json = ParseJsonValue(*text);
        if (!json) throw JsonError("it is not JSON");
        read(*json);
        return true;
    } catch (const JsonError& error) {
        // Takes the first free number, so that an earlier entry is not overwritten: with
        // "hero.unreadable-1" in use, "hero" goes to "hero.unreadable-2".
        std::string aside;
        for (int number = 1; aside.empty() || HasKey(aside); ++number)
            aside = Format("{0}.unreadable-{1}", key, number);
        // One transaction holds both writes, so the file cannot lose the entry without gaining its
        // copy.
        Database::Transaction transaction(mDatabase);
        // The commit says whether both went through.
        (void)mDatabase.Set(aside, *text);
        (void)mDatabase.Erase(key);
        if (transaction.Commit()) {
            Log::Error("The saved {0} cannot be read ({1}) and was set aside as {2}", key, error.what(), aside);
        } else {
            Log::Error("The saved {0} cannot be read ({1}) and could not be set aside in the file", key, error.what());
        }
        return false;
    }
}

bool SaveFile::SaveJson(std::string_view key, const Json& value, Database::Sync sync) {
    return Written(key, mDatabase.Set(key, DumpJson(value), sync));
}

bool SaveFile::SaveText(std::string_view key, std::string_view text) {
    return Written(key, mDatabase.Set(key, text));
}

bool SaveFile::DeleteKey(std::string_view key) {
    return Written(key, mDatabase.Erase(key));
}

bool SaveFile::Retry() {
    if (!mDatabase.Reopen()) return false;
    // Goes over a copy, since Written erases from mRefused on success. A key that has no entry now
    // was last refused an erase, so the erase is repeated.
    for (const std::string& key : std::set(mRefused)) {
        const auto text = mDatabase.Get(key);
        Written(key, text ? mDatabase.Set(key, *text) : mDatabase.Erase(key));
    }
    return mRefused.empty();
}

bool SaveFile::Written(std::string_view key, bool isWritten) {
    if (isWritten) {
        if (const auto refused = mRefused.find(key); refused != mRefused.end()) mRefused.erase(refused);
    } else {
        mRefused.emplace(key);
    }
    return isWritten;
}

void SaveFile::Recover(std::string_view key) {
    // The key is marked before anything else is checked, so a later call does nothing even if this
    // one found no entry.
    if (!mRecovered.emplace(key).second || HasKey(key)) return;
    const auto text = mDatabase.GetSetAside(key);
    if (!text) return;
    Log::Warning("The saved {0} was taken from the unreadable file that was set aside", key);
    Written(key, mDatabase.Set(key, *text, Database::Sync::AtOnce));
}

}  // namespace threefold
