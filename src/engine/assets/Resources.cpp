/*
 * Maps resource names to files below the content folder, and reads or lists them. Each public
 * method goes through PathOf, so the check against leaving the folder is made in one place.
 */
#include "engine/assets/Resources.h"

#include <algorithm>

#include "engine/app/Application.h"
#include "engine/core/Files.h"

namespace threefold {

namespace fs = std::filesystem;

std::optional<fs::path> Resources::PathOf(std::string_view name) {
    const fs::path relative(name);
    // Compares whole steps: "a..b.csv" passes, while "a/../b.csv" is refused although it would
    // stay inside.
    const bool climbs = std::ranges::any_of(relative, [](const fs::path& step) { return step == ".."; });
    // An absolute path would replace the content folder in the join below.
    if (climbs || relative.is_absolute() || name.find('\0') != name.npos) return std::nullopt;
    return Application::Current().ContentFolder() / relative;
}

bool Resources::Exists(std::string_view name) {
    const auto path = PathOf(name);
    std::error_code error;
    return path && fs::is_regular_file(*path, error);
}

std::optional<std::string> Resources::Read(std::string_view name) {
    const auto path = PathOf(name);
    return path ? ReadFile(*path) : std::nullopt;
}

std::vector<std::string> Resources::List(std::string_view folder, std::string_view extension) {
    std::vector<std::string> names;
    const auto path = PathOf(folder);
    if (!path) return names;
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(*path, error)) {
        if (!entry.is_regular_file(error) || !entry.path().native().ends_with(extension)) continue;
        // In the folder "tables", the file sub/A.csv becomes "tables/sub/A.csv", a name that Read
        // accepts.
        names.push_back((folder / entry.path().lexically_relative(*path)).generic_string());
    }
    std::ranges::sort(names);
    return names;
}

}  // namespace threefold
