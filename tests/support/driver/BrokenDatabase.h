#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/storage/Database.h"

namespace threefold {

// Adds a large entry to a database that no one has open, and breaks the chain of the pages that hold it, as a bad
// sector would: the file no longer reads whole, while its other entries can still be read by their keys.
inline void BreakDatabase(const std::filesystem::path& file) {
    if (!Database(file).Set("~large", std::string(64 << 10, '.'))) throw std::runtime_error("not written");
    std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
    // The page size is a big-endian number at offset 16, where 1 stands for 65536.
    unsigned char size[2] = {};
    bytes.seekg(16).read(reinterpret_cast<char*>(size), 2);
    const std::uintmax_t pageSize = size[0] << 8 | size[1], pages = std::filesystem::file_size(file) / pageSize;
    // The entry's pages come last, each beginning with the number of the next one, which now points past the end.
    bytes.seekp(static_cast<std::streamoff>((pages - 3) * pageSize)).write("\xff\xff\xff\xff", 4);
}

}  // namespace threefold
