#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace threefold::packer {

// Brings the package below `baked` up to date with the content folder. Returns the problems, each naming its file;
// everything else is baked all the same.
std::vector<std::string> BakePackage(const std::filesystem::path& content, const std::filesystem::path& baked);

}  // namespace threefold::packer
