/*
 * Puts a SQLite VFS in front of the platform's default one, so that the files SQLite opens through
 * it report their writes and syncs to the one live watcher. Open places a wrapper and the
 * platform's file in one block of memory and hands SQLite a shared method table. Write, Sync and
 * ShmMap ask the watcher before they reach the platform, while the forwarding templates go
 * straight there. The constructor makes this VFS the default and the destructor gives that place
 * back to the platform's.
 */
#include "support/driver/UnsyncedWrites.h"

#include <sqlite3.h>

#include <filesystem>
#include <new>
#include <stdexcept>

namespace threefold {
namespace {

UnsyncedWrites* watcher = nullptr;
sqlite3_vfs* platform = nullptr;

// A file of the platform's, told to the watcher as it is written and synced. The platform's own file follows it.
struct File {
    // SQLite knows a file only by this base, so it has to stay the first member for the cast in Of
    // to hold.
    sqlite3_file base;
    std::string name;

    sqlite3_file* System() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

File* Of(sqlite3_file* file) {
    return reinterpret_cast<File*>(file);
}

sqlite3_io_methods methods;

int Close(sqlite3_file* file) {
    const int closed = Of(file)->System()->pMethods ? Of(file)->System()->pMethods->xClose(Of(file)->System()) : 0;
    // Open made the wrapper by placement new and SQLite only releases the raw memory, so the name
    // has to be destroyed here, after the platform's file is closed.
    Of(file)->~File();
    return closed;
}

int Write(sqlite3_file* file, const void* bytes, int size, sqlite3_int64 offset) {
    if (watcher && watcher->Refused(Of(file)->name)) return SQLITE_FULL;
    // Told before the bytes go out, so OnWrite runs while the file still has its old contents.
    if (watcher) watcher->Written(Of(file)->name);
    return Of(file)->System()->pMethods->xWrite(Of(file)->System(), bytes, size, offset);
}

int Sync(sqlite3_file* file, int flags) {
    if (watcher && watcher->Refused(Of(file)->name)) return SQLITE_IOERR_FSYNC;
    const int synced = Of(file)->System()->pMethods->xSync(Of(file)->System(), flags);
    // A failed sync leaves the earlier writes counted as unsynced.
    if (watcher && synced == SQLITE_OK) watcher->Synced(Of(file)->name);
    return synced;
}

int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** mapped) {
    // The platform makes this file itself, without a call of Open, so the question is asked here:
    // "save.db" asks for "save.db-shm".
    if (watcher && watcher->RefusedOpening(Of(file)->name + "-shm")) {
        *mapped = nullptr;
        return SQLITE_IOERR_SHMOPEN;
    }
    return Of(file)->System()->pMethods->xShmMap(Of(file)->System(), region, size, extend, mapped);
}

// The other methods only pass the call on.
template <auto Method, class... Arguments>
int Forward(sqlite3_file* file, Arguments... arguments) {
    return (Of(file)->System()->pMethods->*Method)(Of(file)->System(), arguments...);
}

template <auto Method, class... Arguments>
void ForwardVoid(sqlite3_file* file, Arguments... arguments) {
    (Of(file)->System()->pMethods->*Method)(Of(file)->System(), arguments...);
}

int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    // SQLite passes a null name for a temporary file, and a path cannot be built from null.
    File* wrapper = new (file) File{{}, name ? std::filesystem::path(name).filename().string() : ""};
    if (watcher && watcher->RefusedOpening(wrapper->name)) {
        wrapper->~File();
        // SQLite calls xClose even after a failed opening if the methods are set, which would
        // destroy the wrapper twice.
        file->pMethods = nullptr;
        return SQLITE_CANTOPEN;
    }
    const int opened = platform->xOpen(platform, name, wrapper->System(), flags, outFlags);
    if (opened != SQLITE_OK || !wrapper->System()->pMethods) {
        wrapper->~File();
        file->pMethods = nullptr;
        return opened;
    }
    const sqlite3_io_methods& own = *wrapper->System()->pMethods;
    // Taking over the platform's version keeps SQLite from calling methods that the platform's
    // table does not have.
    methods = {own.iVersion,
               Close,
               Forward<&sqlite3_io_methods::xRead, void*, int, sqlite3_int64>,
               Write,
               Forward<&sqlite3_io_methods::xTruncate, sqlite3_int64>,
               Sync,
               Forward<&sqlite3_io_methods::xFileSize, sqlite3_int64*>,
               Forward<&sqlite3_io_methods::xLock, int>,
               Forward<&sqlite3_io_methods::xUnlock, int>,
               Forward<&sqlite3_io_methods::xCheckReservedLock, int*>,
               Forward<&sqlite3_io_methods::xFileControl, int, void*>,
               Forward<&sqlite3_io_methods::xSectorSize>,
               Forward<&sqlite3_io_methods::xDeviceCharacteristics>,
               ShmMap,
               Forward<&sqlite3_io_methods::xShmLock, int, int, int>,
               ForwardVoid<&sqlite3_io_methods::xShmBarrier>,
               Forward<&sqlite3_io_methods::xShmUnmap, int>,
               Forward<&sqlite3_io_methods::xFetch, sqlite3_int64, int, void**>,
               Forward<&sqlite3_io_methods::xUnfetch, sqlite3_int64, void*>};
    file->pMethods = &methods;
    return SQLITE_OK;
}

int Sleep(sqlite3_vfs*, int microseconds) {
    if (!watcher || !watcher->Sleeps) return platform->xSleep(platform, microseconds);
    watcher->Sleeps(microseconds);
    return microseconds;
}

sqlite3_vfs vfs;

}  // namespace

UnsyncedWrites::UnsyncedWrites() {
    if (watcher) throw std::logic_error("writes are watched already");
    if (!platform) {
        // Null finds the default VFS, so this has to run before the wrapper is registered, or it
        // would find itself.
        platform = sqlite3_vfs_find(nullptr);
        vfs = *platform;
        vfs.zName = "unsynced-writes";
        // SQLite allocates this many bytes for each file: the wrapper, and behind it the
        // platform's file that System points to.
        vfs.szOsFile = static_cast<int>(sizeof(File)) + platform->szOsFile;
        vfs.xOpen = Open;
        vfs.xSleep = Sleep;
    }
    watcher = this;
    sqlite3_vfs_register(&vfs, 1);
}

UnsyncedWrites::~UnsyncedWrites() {
    // The files still open keep their methods, and only stop being counted.
    watcher = nullptr;
    sqlite3_vfs_register(platform, 1);
}

int UnsyncedWrites::Of(const std::string& name) const {
    const auto found = mUnsynced.find(name);
    return found == mUnsynced.end() ? 0 : found->second;
}

void UnsyncedWrites::Written(const std::string& name) {
    // The count grows only afterwards, so Of, asked from within OnWrite, leaves out the write
    // about to come.
    if (OnWrite) OnWrite(name);
    ++mUnsynced[name];
}

}  // namespace threefold
