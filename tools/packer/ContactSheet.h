#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace threefold::packer {

struct ContactSheetOptions {
    std::vector<std::filesystem::path> Sources;  // SVG files, or folders of them
    std::filesystem::path Output;
    std::string Filter;  // a regular expression that a sprite's name must contain
    int CellSize = 160;
    int Width = 1600;
};

// Draws sprites side by side with their names into one PNG, for looking at art without starting the game.
void WriteContactSheet(const ContactSheetOptions& options);

}  // namespace threefold::packer
