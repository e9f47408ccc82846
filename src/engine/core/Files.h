#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

namespace threefold {

// The bytes of a file, or nothing when it cannot be read.
inline std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) return std::nullopt;
    std::string bytes(size, '\0');
    if (!std::ifstream(path, std::ios::binary).read(bytes.data(), std::ssize(bytes))) return std::nullopt;
    return bytes;
}

// Makes a folder and those above it that are missing, each of them the owner's only. False when it is not there after.
bool CreateFolders(const std::filesystem::path& folder);

// Makes a missing file, empty, and a file that is there the owner's only.
void MakeOwnerOnly(const std::filesystem::path& file);

// Replaces a file in one step, so that a reader never sees half of it. Missing folders are made.
inline bool WriteFile(const std::filesystem::path& path, std::string_view bytes, bool ownerOnly = false) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), error);
    const fs::path draft = path.string() + ".part";
    std::ofstream file(draft, std::ios::binary);
    if (ownerOnly) fs::permissions(draft, fs::perms::owner_read | fs::perms::owner_write, error);
    file.write(bytes.data(), std::ssize(bytes));
    file.close();
    if (file && !error) fs::rename(draft, path, error);
    return file && !error;
}

enum class Creation { Made, Taken, Failed };

// Makes an owner-only file with these bytes, unless a file of that name is there already (Taken), which is never
// replaced. The file appears whole and only once it and its folder are on disk, so that a power cut leaves either all
// of it or nothing. Each call writes a draft of its own, so neither another process nor a draft left by a kill stands
// in the way.
Creation CreateNewFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace threefold
