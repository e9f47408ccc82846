#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace threefold {

// Reads comma-separated sheets as spreadsheets write them: quoted cells, any line ending, a byte-order mark.
class Csv {
public:
    using Row = std::vector<std::string>;

    // Empty lines are left out. Gives nothing when a quoted cell is never closed.
    static std::optional<std::vector<Row>> Parse(std::string_view text);
};

}  // namespace threefold
