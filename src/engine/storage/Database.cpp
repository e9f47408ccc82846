#include "engine/storage/Database.h"

#include <sqlite3.h>
#include <exception>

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

}  // namespace

Database::Transaction::Transaction(Database& database) : mDatabase(database), mFaults(std::uncaught_exceptions()) {
    mDatabase.Write("SAVEPOINT batch");
    mDatabase.mFormer.emplace_back();
}

Database::Transaction::~Transaction() {
    auto former = std::move(mDatabase.mFormer.back());
    mDatabase.mFormer.pop_back();
    if (std::uncaught_exceptions() == mFaults) {
        mDatabase.Write("RELEASE batch");
        // An enclosing transaction that fails undoes these writes too.
        if (!mDatabase.mFormer.empty()) mDatabase.mFormer.back().merge(former);
        return;
    }
    mDatabase.Write("ROLLBACK TO batch");
    mDatabase.Write("RELEASE batch");
    for (auto& [key, value] : former) {
        if (value) {
            mDatabase.mEntries.insert_or_assign(key, std::move(*value));
        } else {
            mDatabase.mEntries.erase(key);
        }
    }
}

Database::Database(fs::path path) : mPath(std::move(path)), mHandle(nullptr, sqlite3_close) {
    std::error_code error;
    fs::create_directories(mPath.parent_path(), error);
    if (Open()) return;
    // A file that is merely busy or out of reach is sound, and stays where it is.
    const int code = sqlite3_errcode(mHandle.get());
    if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_ERROR) {
        SetAside();
        if (Open()) return;
    }
    Log::Error("{0} cannot be opened, so nothing will be saved: {1}", mPath.string(), sqlite3_errmsg(mHandle.get()));
    mHandle.reset();
}

Database::~Database() = default;

bool Database::Open() {
    constexpr int BUSY_MILLISECONDS = 2000;
    constexpr const char* SET_UP =
        "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
        "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY, value TEXT NOT NULL)";

    sqlite3* handle = nullptr;
    const int opened = sqlite3_open(mPath.c_str(), &handle);
    mHandle.reset(handle);
    if (opened != SQLITE_OK) return false;
    sqlite3_busy_timeout(handle, BUSY_MILLISECONDS);
    if (sqlite3_exec(handle, SET_UP, nullptr, nullptr, nullptr) != SQLITE_OK) return false;

    const Statement rows = Prepare(handle, "SELECT key, value FROM entries");
    if (!rows) return false;
    Entries entries;
    int step;
    while ((step = sqlite3_step(rows.get())) == SQLITE_ROW) entries[Column(rows.get(), 0)] = Column(rows.get(), 1);
    if (step != SQLITE_DONE) return false;
    mEntries = std::move(entries);
    return true;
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
    Log::Error("{0} cannot be read ({1}) and was set aside as {2}", mPath.string(), reason, aside);
}

std::optional<std::string> Database::Get(std::string_view key) const {
    const auto found = mEntries.find(key);
    if (found == mEntries.end()) return std::nullopt;
    return found->second;
}

void Database::Set(std::string_view key, std::string_view value) {
    KeepFormer(std::string(key));
    const auto entry = mEntries.insert_or_assign(std::string(key), std::string(value)).first;
    Write("INSERT INTO entries VALUES (?, ?) ON CONFLICT DO UPDATE SET value = excluded.value",
          {entry->first, entry->second});
}

void Database::Erase(std::string_view key) {
    const std::string name(key);
    if (mEntries.contains(name)) KeepFormer(name);
    if (mEntries.erase(name)) Write("DELETE FROM entries WHERE key = ?", {name});
}

// The first write of a key in a transaction keeps what it held, so that the transaction can be undone.
void Database::KeepFormer(const std::string& key) {
    if (!mFormer.empty()) mFormer.back().try_emplace(key, Get(key));
}

void Database::Write(const char* sql, std::initializer_list<std::string_view> arguments) {
    if (!mHandle) return;
    const Statement statement = Prepare(mHandle.get(), sql);
    int index = 0;
    for (std::string_view text : arguments) {
        sqlite3_bind_text64(statement.get(), ++index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    if (!statement || sqlite3_step(statement.get()) != SQLITE_DONE) {
        Log::Error("{0} could not be written: {1}", mPath.string(), sqlite3_errmsg(mHandle.get()));
    }
}

}  // namespace threefold
