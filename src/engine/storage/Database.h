#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace threefold {

// A key-value table in an SQLite file, cached in memory. Each write is atomic and survives a crash of the program.
// It needs no running application, and belongs to one thread at a time.
class Database {
public:
    using Entries = std::map<std::string, std::string, std::less<>>;

    // Makes the writes of its lifetime reach the file together or not at all. When it ends by an exception, they are
    // undone, in the file and in memory.
    class Transaction {
    public:
        explicit Transaction(Database& database);
        Transaction(const Transaction&) = delete;
        ~Transaction();

    private:
        Database& mDatabase;
        int mFaults;  // the exceptions already under way when it began
    };

    // A file that cannot be read is set aside under another name, and an empty one takes its place.
    explicit Database(std::filesystem::path path);
    ~Database();

    const Entries& All() const { return mEntries; }
    bool Has(std::string_view key) const { return mEntries.contains(key); }
    std::optional<std::string> Get(std::string_view key) const;

    // A failed write is logged, and the value is still kept for this run.
    void Set(std::string_view key, std::string_view value);
    void Erase(std::string_view key);

private:
    bool Open();
    void SetAside();
    void Write(const char* sql, std::initializer_list<std::string_view> arguments = {});
    void KeepFormer(const std::string& key);

    std::filesystem::path mPath;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> mHandle;
    Entries mEntries;
    // For each open transaction, innermost last, what the keys that it wrote held before: nothing for a new one.
    std::vector<std::map<std::string, std::optional<std::string>>> mFormer;
};

}  // namespace threefold
