#pragma once

#include <functional>
#include <map>
#include <string>

namespace threefold {

// Watches the files of the databases opened while it lives, and counts for each the writes that are not yet synced:
// those that a power cut would take back. It stands in for SQLite's sleeps too. One at a time; databases opened while
// it lives have to close before it ends.
class UnsyncedWrites {
public:
    UnsyncedWrites();
    UnsyncedWrites(const UnsyncedWrites&) = delete;
    ~UnsyncedWrites();

    // By file name, such as "save.db-wal"; 0 for a file that has not been written.
    int Of(const std::string& name) const;

    // Called before each write, with the name of the file written.
    std::function<void(const std::string& name)> OnWrite;

    // Asked before each write and sync of a file, by its name: while it says true, the disk refuses them, the writes
    // as a full disk and the syncs as a failing one would.
    std::function<bool(const std::string& name)> Refuses;

    // Asked as a file is opened, and as SQLite maps the shared memory of a database (named as its "-shm" file): while
    // it says true, the disk refuses them, as a full one refuses to make the file that SQLite needs at the opening.
    std::function<bool(const std::string& name)> RefusesOpening;

    // Told the length of each of SQLite's sleeps in place of it: while set, no sleep is made, so that a wait is
    // counted without being waited.
    std::function<void(int microseconds)> Sleeps;

    // For the files that it watches.
    bool Refused(const std::string& name) const { return Refuses && Refuses(name); }
    bool RefusedOpening(const std::string& name) const { return RefusesOpening && RefusesOpening(name); }
    void Written(const std::string& name);
    void Synced(const std::string& name) { mUnsynced[name] = 0; }

private:
    std::map<std::string, int> mUnsynced;
};

}  // namespace threefold
