/*
 * Loads a CSV resource into rows of text cells that tests look up by heading. The constructor
 * parses the whole resource, and Table keeps the result in a shared map, so asking again for a
 * name reuses it.
 */
#include "content/Sheet.h"

#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/core/Format.h"
#include "engine/core/Singleton.h"
#include "engine/core/Strings.h"
#include "framework/kernel/Csv.h"

namespace threefold {

int Sheet::Row::Number(const std::string& column) const {
    return ParseNumber<int>(Text(column)).value_or(0);
}

std::vector<int> Sheet::Row::Numbers(const std::string& column) const {
    std::vector<int> numbers;
    // Pieces that don't parse are left out, so "10,x,30" gives 10 and 30.
    for (const auto item : Split(Text(column), ','))
        if (const auto number = ParseNumber<int>(item)) numbers.push_back(*number);
    return numbers;
}

void Sheet::Row::Require(bool holds, std::string_view rule) const {
    if (!holds) ADD_FAILURE() << Place << " (" << Key << "): " << rule;
}

Sheet::Sheet(const std::string& resource, std::size_t keyColumn) {
    const auto lines = Csv::Parse(Resources::Read(resource).value()).value();
    for (std::size_t line = 1; line < lines.size(); ++line) {
        Row& row = Rows.emplace_back(Row{Format("content/{0}:{1}", resource, line + 1), lines[line].at(keyColumn)});
        row.Require(lines[line].size() == lines[0].size(), "a row has as many cells as the heading");
        // A short row gets empty cells, so Text finds every heading even after Require has failed.
        for (std::size_t i = 0; i < lines[0].size(); ++i)
            row.Cells[lines[0][i]] = i < lines[line].size() ? lines[line][i] : "";
    }
}

const Sheet& Sheet::Table(const std::string& name) {
    return Singleton<std::map<std::string, Sheet>>().try_emplace(name, "tables/Table" + name + ".csv", 1).first->second;
}

const Sheet::Row* Sheet::Find(std::string_view key) const {
    const auto found = std::ranges::find(Rows, key, &Row::Key);
    return found == Rows.end() ? nullptr : &*found;
}

int Sheet::Count(const std::function<bool(const Row&)>& matches) const {
    return static_cast<int>(std::ranges::count_if(Rows, matches));
}

}  // namespace threefold
