/*
 * Keeps pointers to databases that their owners add and remove, and tries to open them together.
 */
#include "engine/storage/PlayerFiles.h"

#include <algorithm>
#include <vector>

#include "engine/storage/Database.h"

namespace threefold {
namespace {

std::vector<Database*>& Listed() {
    static std::vector<Database*> databases;
    return databases;
}

}  // namespace

void PlayerFiles::Add(Database& database) {
    Listed().push_back(&database);
}

void PlayerFiles::Remove(Database& database) {
    std::erase(Listed(), &database);
}

bool PlayerFiles::Open() {
    bool isOpen = true;
    // Reopen comes first, so one failure does not skip the files after it.
    for (Database* database : Listed()) isOpen = database->Reopen() && isOpen;
    return isOpen;
}

}  // namespace threefold
