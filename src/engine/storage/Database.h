#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace threefold {

// A key-value table in an SQLite file, cached in memory. Each write is atomic and survives a crash of the program; a
// synced one survives a power cut too. The file and the folders that it makes are the owner's only. It needs no running
// application, and belongs to one thread at a time.
class Database {
public:
    using Entries = std::map<std::string, std::string, std::less<>>;

    // A write that is not synced is on disk a moment later, and a power cut may undo it in the meantime.
    enum class Sync { Later, AtOnce };

    // Makes the writes of its lifetime reach the file together or not at all. When it ends without a commit that the
    // file took, by an exception too, they are undone, in the file and in memory.
    class Transaction {
    public:
        explicit Transaction(Database& database);
        Transaction(const Transaction&) = delete;
        ~Transaction();

        // True once the writes are in the file, or, for one inside another, in the enclosing one. False when the file
        // refused them or any write before, and then they are undone at once. A database that could not be opened
        // keeps them in memory, as it keeps every write, and says false.
        [[nodiscard]] bool Commit();

    private:
        void Undo();

        Database& mDatabase;
        bool mIsOpen = true;
        bool mIsMade = false;  // whether the file began it
    };

    // A file that cannot be read is set aside under another name, and an empty one takes its place. `sync` is how
    // every write of this file is made at the least.
    explicit Database(std::filesystem::path path, Sync sync = Sync::Later);
    ~Database();

    // False when the file could not be opened, so that nothing is saved and what it holds is not known.
    bool IsOpen() const { return mHandle != nullptr; }
    // Whether a write has found the file damaged where it wrote, so that it will refuse that write however much space
    // is freed.
    bool IsDamaged() const { return mIsDamaged; }
    // When the file could not be opened, tries again, outside a transaction. Once it opens, what it holds is taken in,
    // and what was written meanwhile goes to the file under each key that it does not hold: the rest was made as if the
    // file's were missing. True once open. A caller tries this before it reads what it will write on.
    bool Reopen();
    const Entries& All() const { return mEntries; }
    bool Has(std::string_view key) const { return mEntries.contains(key); }
    std::optional<std::string> Get(std::string_view key) const;
    // What the unreadable file that this opening set aside held under the key, where that part of it can still be
    // read.
    std::optional<std::string> GetSetAside(std::string_view key) const;

    // True once the change is in the file, or in the transaction under way. A failed write is logged, and the change
    // is still kept for this run, unless a transaction undoes it. A write synced at once is made outside a transaction,
    // since the file's syncing cannot change inside one.
    [[nodiscard]] bool Set(std::string_view key, std::string_view value, Sync sync = Sync::Later);
    [[nodiscard]] bool Erase(std::string_view key, Sync sync = Sync::Later);

private:
    // Opens the file, and a new one in place of an unreadable one, and reads what it holds.
    std::optional<Entries> OpenOrSetAside();
    std::optional<Entries> Open();
    void SetAside();
    bool Write(const char* sql, std::initializer_list<std::string_view> arguments = {});
    // Runs a write with the syncing that it asks for.
    bool Write(Sync sync, const char* sql, std::initializer_list<std::string_view> arguments);
    void KeepFormer(const std::string& key);
    // Keeps count of what the file refused.
    bool Written(const std::string& key, bool isWritten);
    // Runs what ends a transaction, which may find it ended already, so it logs nothing.
    void End(const char* sql);

    std::filesystem::path mPath;
    std::filesystem::path mSetAside;  // empty when the file could be read
    Sync mSync;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> mHandle;
    Entries mEntries;
    // For each open transaction, innermost last, what the keys that it wrote held before: nothing for a new one.
    std::vector<std::map<std::string, std::optional<std::string>>> mFormer;
    // For each open transaction, the keys that the file had refused before it, which an undo brings back.
    std::vector<std::set<std::string, std::less<>>> mFormerRefused;
    // A write refused inside the outermost transaction dooms it: the file may have ended it already, and a later write
    // would then stand on its own.
    bool mIsDoomed = false;
    bool mIsDamaged = false;
    // The keys whose last write the file refused, so that an erase of one that memory no longer holds still reaches it,
    // and a file that opens late takes what it missed.
    std::set<std::string, std::less<>> mRefused;
};

}  // namespace threefold
