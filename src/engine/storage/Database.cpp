#include "engine/storage/Database.h"

#include <sqlite3.h>

#include <stdexcept>
#include <utility>

#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace threefold {
namespace {

namespace fs = std::filesystem;

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

Statement Prepare(sqlite3* handle, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(handle, sql, -1, &statement, nullptr);
    return {statement, sqlite3_finalize};
}

std::string Column(sqlite3_stmt* row, int index) {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(row, index));
    return {bytes, bytes + sqlite3_column_bytes(row, index)};
}

const char* SyncPragma(Database::Sync sync) {
    return sync == Database::Sync::AtOnce ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = NORMAL";
}

// The file is made owner-only before SQLite opens it, which gives its journals the same mode; an earlier version left
// them open to others.
void MakeDatabaseOwnerOnly(const fs::path& path) {
    MakeOwnerOnly(path);
    std::error_code error;
    for (const char* suffix : {"-wal", "-shm"}) {
        const fs::path file = path.string() + suffix;
        if (fs::is_regular_file(file, error))
            fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, error);
    }
}

constexpr int BUSY_MILLISECONDS = 2000;
constexpr int RETRY_MILLISECONDS = 5;

// A busy handler that waits a little while tries are left.
int WaitOnce(void* tries, int) {
    int& left = *static_cast<int*>(tries);
    if (left <= 0) return 0;
    --left;
    sqlite3_sleep(RETRY_MILLISECONDS);
    return 1;
}

std::optional<Database::Entries> SetUpAndRead(sqlite3* handle, Database::Sync sync, int& tries) {
    constexpr const char* SET_UP =
        "PRAGMA journal_mode = WAL; CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY, value TEXT NOT NULL)";
    // The switch to WAL does not wait for a file that another process is opening, so it is tried again.
    int setUp = sqlite3_exec(handle, SET_UP, nullptr, nullptr, nullptr);
    while (setUp == SQLITE_BUSY && WaitOnce(&tries, 0)) setUp = sqlite3_exec(handle, SET_UP, nullptr, nullptr, nullptr);
    if (setUp != SQLITE_OK || sqlite3_exec(handle, SyncPragma(sync), nullptr, nullptr, nullptr) != SQLITE_OK)
        return std::nullopt;

    const Statement rows = Prepare(handle, "SELECT key, value FROM entries");
    if (!rows) return std::nullopt;
    Database::Entries entries;
    int step;
    while ((step = sqlite3_step(rows.get())) == SQLITE_ROW) entries[Column(rows.get(), 0)] = Column(rows.get(), 1);
    if (step != SQLITE_DONE) return std::nullopt;
    return entries;
}

}  // namespace

Database::Transaction::Transaction(Database& database) : mDatabase(database) {
    mDatabase.mFormer.emplace_back();
    mDatabase.mFormerRefused.push_back(mDatabase.mRefused);
    mIsMade = mDatabase.Write("SAVEPOINT batch");
}

Database::Transaction::~Transaction() {
    if (mIsOpen) Undo();
}

bool Database::Transaction::Commit() {
    if (!mIsOpen) throw std::logic_error("a transaction is committed once");
    if (mDatabase.mHandle && !(mIsMade && mDatabase.Write("RELEASE batch"))) {
        Undo();
        return false;
    }
    mIsOpen = false;
    auto former = std::move(mDatabase.mFormer.back());
    mDatabase.mFormer.pop_back();
    mDatabase.mFormerRefused.pop_back();
    // An enclosing transaction that fails undoes these writes too.
    if (!mDatabase.mFormer.empty()) mDatabase.mFormer.back().merge(former);
    return mDatabase.mHandle != nullptr;
}

void Database::Transaction::Undo() {
    mIsOpen = false;
    const bool isOutermost = mDatabase.mFormer.size() == 1;
    sqlite3* handle = mDatabase.mHandle.get();
    if (isOutermost) {
        // A refused commit may leave the file inside the transaction, or have ended it already.
        if (handle && !sqlite3_get_autocommit(handle)) mDatabase.End("ROLLBACK");
        mDatabase.mIsDoomed = false;
    } else if (mIsMade) {
        mDatabase.End("ROLLBACK TO batch");
        mDatabase.End("RELEASE batch");
    }
    for (auto& [key, value] : mDatabase.mFormer.back()) {
        if (value) {
            mDatabase.mEntries.insert_or_assign(key, std::move(*value));
        } else {
            mDatabase.mEntries.erase(key);
        }
    }
    mDatabase.mFormer.pop_back();
    // What the file holds is as before, and a file that opens late has nothing of these writes to take.
    mDatabase.mRefused = std::move(mDatabase.mFormerRefused.back());
    mDatabase.mFormerRefused.pop_back();
}

Database::Database(fs::path path, Sync sync) : mPath(std::move(path)), mSync(sync), mHandle(nullptr, sqlite3_close) {
    if (auto entries = OpenOrSetAside()) {
        mEntries = std::move(*entries);
        return;
    }
    Log::Error("{0} cannot be opened, so nothing will be saved: {1}", mPath.string(), sqlite3_errmsg(mHandle.get()));
    mHandle.reset();
}

Database::~Database() = default;

bool Database::Reopen() {
    if (mHandle) return true;
    if (!mFormer.empty()) return false;
    auto entries = OpenOrSetAside();
    if (!entries) {
        mHandle.reset();
        return false;
    }
    Log::Info("{0} is open again", mPath.string());
    // What was written meanwhile was made without what the file holds, as if it were missing: where the file holds the
    // key, its entry stands, and the rest goes to the file.
    std::vector<std::string> missing;
    for (const std::string& key : std::exchange(mRefused, {})) {
        const auto written = mEntries.find(key);
        if (entries->contains(key) || written == mEntries.end()) continue;
        entries->emplace(key, written->second);
        missing.push_back(key);
    }
    mEntries = std::move(*entries);
    for (const std::string& key : missing) {
        Written(key, Write("INSERT INTO entries VALUES (?, ?) ON CONFLICT DO UPDATE SET value = excluded.value",
                           {key, mEntries.at(key)}));
    }
    return true;
}

std::optional<Database::Entries> Database::OpenOrSetAside() {
    if (mPath.has_parent_path()) CreateFolders(mPath.parent_path());
    if (auto entries = Open()) return entries;
    // A file that is merely busy or out of reach is sound, and stays where it is.
    const int code = sqlite3_errcode(mHandle.get());
    if (code != SQLITE_CORRUPT && code != SQLITE_NOTADB && code != SQLITE_ERROR) return std::nullopt;
    SetAside();
    return Open();
}

std::optional<Database::Entries> Database::Open() {
    MakeDatabaseOwnerOnly(mPath);
    sqlite3* handle = nullptr;
    const int opened = sqlite3_open(mPath.c_str(), &handle);
    mHandle.reset(handle);
    if (opened != SQLITE_OK) return std::nullopt;
    // A file that another process holds is waited for a bounded while in all, since each of the set-up's steps could
    // otherwise wait the whole busy timeout of its own.
    int tries = BUSY_MILLISECONDS / RETRY_MILLISECONDS;
    sqlite3_busy_handler(handle, WaitOnce, &tries);
    auto entries = SetUpAndRead(handle, mSync, tries);
    sqlite3_busy_timeout(handle, BUSY_MILLISECONDS);
    return entries;
}

void Database::SetAside() {
    const std::string reason = sqlite3_errmsg(mHandle.get());
    mHandle.reset();
    std::error_code error;
    std::string aside;
    for (int number = 1; aside.empty() || fs::exists(aside, error); ++number) {
        aside = mPath.string() + ".unreadable-" + std::to_string(number);
    }
    for (const char* suffix : {"", "-wal", "-shm"}) fs::rename(mPath.string() + suffix, aside + suffix, error);
    if (fs::exists(aside, error)) mSetAside = aside;
    Log::Error("{0} cannot be read ({1}) and was set aside as {2}", mPath.string(), reason, aside);
}

std::optional<std::string> Database::Get(std::string_view key) const {
    const auto found = mEntries.find(key);
    if (found == mEntries.end()) return std::nullopt;
    return found->second;
}

// A lookup by key reads only the pages on the way to its entry, so it may succeed where reading the whole file failed.
// The copy is opened for writing, so that SQLite can take in the journal that was set aside with it.
std::optional<std::string> Database::GetSetAside(std::string_view key) const {
    if (mSetAside.empty()) return std::nullopt;
    sqlite3* opened = nullptr;
    const int status = sqlite3_open_v2(mSetAside.c_str(), &opened, SQLITE_OPEN_READWRITE, nullptr);
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> handle(opened, sqlite3_close);
    if (status != SQLITE_OK) return std::nullopt;
    const Statement row = Prepare(opened, "SELECT value FROM entries WHERE key = ?");
    if (!row) return std::nullopt;
    sqlite3_bind_text64(row.get(), 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (sqlite3_step(row.get()) != SQLITE_ROW) return std::nullopt;
    return Column(row.get(), 0);
}

bool Database::Set(std::string_view key, std::string_view value, Sync sync) {
    KeepFormer(std::string(key));
    const auto entry = mEntries.insert_or_assign(std::string(key), std::string(value)).first;
    return Written(entry->first,
                   Write(sync, "INSERT INTO entries VALUES (?, ?) ON CONFLICT DO UPDATE SET value = excluded.value",
                         {entry->first, entry->second}));
}

bool Database::Erase(std::string_view key, Sync sync) {
    const std::string name(key);
    if (mEntries.contains(name)) KeepFormer(name);
    if (mEntries.erase(name) || mRefused.contains(name)) {
        return Written(name, Write(sync, "DELETE FROM entries WHERE key = ?", {name}));
    }
    // What is not there is not on disk either, once the file has been read, unless the file refused its last write.
    return IsOpen();
}

bool Database::Written(const std::string& key, bool isWritten) {
    if (isWritten) {
        if (const auto refused = mRefused.find(key); refused != mRefused.end()) mRefused.erase(refused);
    } else {
        mRefused.insert(key);
    }
    return isWritten;
}

// The first write of a key in a transaction keeps what it held, so that the transaction can be undone.
void Database::KeepFormer(const std::string& key) {
    if (!mFormer.empty()) mFormer.back().try_emplace(key, Get(key));
}

bool Database::Write(Sync sync, const char* sql, std::initializer_list<std::string_view> arguments) {
    if (sync == Sync::Later || mSync == Sync::AtOnce || !mHandle) return Write(sql, arguments);
    if (!mFormer.empty()) throw std::logic_error("a write cannot be synced at once inside a transaction");
    Write(SyncPragma(sync));
    const bool isWritten = Write(sql, arguments);
    Write(SyncPragma(mSync));
    return isWritten;
}

bool Database::Write(const char* sql, std::initializer_list<std::string_view> arguments) {
    if (!mHandle || mIsDoomed) return false;
    const Statement statement = Prepare(mHandle.get(), sql);
    int index = 0;
    for (std::string_view text : arguments) {
        sqlite3_bind_text64(statement.get(), ++index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    if (statement && sqlite3_step(statement.get()) == SQLITE_DONE) return true;
    const int code = sqlite3_errcode(mHandle.get());
    mIsDamaged = mIsDamaged || code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
    Log::Error("{0} could not be written: {1}", mPath.string(), sqlite3_errmsg(mHandle.get()));
    mIsDoomed = !mFormer.empty();
    return false;
}

void Database::End(const char* sql) {
    sqlite3_exec(mHandle.get(), sql, nullptr, nullptr, nullptr);
}

}  // namespace threefold
