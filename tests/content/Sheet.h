#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace threefold {

// A CSV file of the content as its author sees it: cells by heading, rows by number.
class Sheet {
public:
    struct Row {
        std::string Place, Key;
        std::map<std::string, std::string, std::less<>> Cells;

        const std::string& Text(const std::string& column) const { return Cells.at(column); }
        int Number(const std::string& column) const;
        std::vector<int> Numbers(const std::string& column) const;
        // Fails the test, naming the file and the row, unless the rule holds.
        void Require(bool holds, std::string_view rule) const;
    };

    Sheet(const std::string& resource, std::size_t keyColumn);
    // "Hero" is tables/TableHero.csv.
    static const Sheet& Table(const std::string& name);

    const Row* Find(std::string_view key) const;
    const Row* Find(int key) const { return Find(std::to_string(key)); }
    int Count(const std::function<bool(const Row&)>& matches) const;

    std::vector<Row> Rows;
};

}  // namespace threefold
