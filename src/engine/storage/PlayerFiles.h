#pragma once

namespace threefold {

class Database;

// The files that say who the player is and what they have won: the save file, the preferences, the credentials and
// the device's own. A start that cannot open one of them does not go on, since it would take what it cannot read for
// missing and make it anew, a new player among it; it waits for the disk and tries again. All on the game's thread.
class PlayerFiles {
public:
    // For as long as the database lives.
    static void Add(Database& database);
    static void Remove(Database& database);

    // Tries again each that could not be opened. True once all are open.
    static bool Open();
};

}  // namespace threefold
