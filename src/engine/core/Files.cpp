#include "engine/core/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace threefold {
namespace {

bool WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool SyncFolder(const std::filesystem::path& folder) {
    const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return false;
    const bool synced = ::fsync(descriptor) == 0;
    ::close(descriptor);
    return synced;
}

}  // namespace

// A file made is the owner's from the start, so that it is never open to others, even for a moment.
void MakeOwnerOnly(const std::filesystem::path& file) {
    const int made = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (made >= 0) ::close(made);
    std::error_code error;
    if (std::filesystem::is_regular_file(file, error))
        std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                     error);
}

bool CreateFolders(const std::filesystem::path& folder) {
    std::error_code error;
    if (folder.empty() || std::filesystem::is_directory(folder, error)) return !folder.empty();
    if (folder.has_parent_path() && folder.parent_path() != folder) CreateFolders(folder.parent_path());
    // Another process may make it at the same moment.
    if (::mkdir(folder.c_str(), S_IRWXU) != 0 && errno != EEXIST) return false;
    return std::filesystem::is_directory(folder, error);
}

Creation CreateNewFile(const std::filesystem::path& path, std::string_view bytes) {
    if (path.has_parent_path()) CreateFolders(path.parent_path());
    // A new name of its own, made owner-only.
    std::string draft = path.string() + ".part-XXXXXX";
    const int descriptor = ::mkostemp(draft.data(), O_CLOEXEC);
    if (descriptor < 0) return Creation::Failed;
    const bool written = WriteAll(descriptor, bytes) && ::fsync(descriptor) == 0;
    const bool closed = ::close(descriptor) == 0;
    // A link, unlike a rename, never replaces a file that is there.
    const int linked = written && closed ? ::link(draft.c_str(), path.c_str()) : -1;
    const bool isTaken = linked != 0 && written && closed && errno == EEXIST;
    ::unlink(draft.c_str());
    if (isTaken) return Creation::Taken;
    if (linked != 0) return Creation::Failed;
    return SyncFolder(path.parent_path()) ? Creation::Made : Creation::Failed;
}

}  // namespace threefold
