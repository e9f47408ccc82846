#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace threefold {

// The built-in text resources, named by their path below the content folder ("tables/TableUnit.csv").
class Resources {
public:
    static bool Exists(std::string_view name);

    // Nothing when the file is missing or the name would leave the content folder.
    static std::optional<std::string> Read(std::string_view name);

    // The sorted resource names of the files in and below a folder that end in `extension` (".csv"; empty for all).
    static std::vector<std::string> List(std::string_view folder, std::string_view extension = {});

    // Where a resource lies; nothing when the name would leave the content folder.
    static std::optional<std::filesystem::path> PathOf(std::string_view name);
};

}  // namespace threefold
