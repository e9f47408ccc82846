/*
 * Turns CSV text from a folder, the built-in resources or a caller into table rows. Loading runs
 * through ImportIfRead to Import, which replaces the content, while Merge adds to it; both parse
 * with ParseSheet and hand rows to AddRow, which the typed table implements. A failure ends in
 * Reject, which logs the reason.
 */
#include "framework/kernel/TableAsset.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "framework/kernel/Csv.h"

namespace threefold {
namespace {

// Column 0 belongs to the authors, so a row with nothing else is a heading or a gap.
bool HasData(const Csv::Row& row) {
    // A row that passes has at least two cells, so AddRow can read the key from cell 1.
    return std::any_of(row.begin() + 1, row.end(), [](const std::string& cell) { return !Trim(cell).empty(); });
}

}  // namespace

bool TableAsset::Load(const std::string& folder) {
    return ImportIfRead(ReadFile(Format("{0}/{1}.csv", folder, mName)));
}

// The result is dropped: after a failed first load mIsLoaded is still false, which makes
// TableManager::GetTable give null.
void TableAsset::LoadBuiltIn() {
    ImportIfRead(Resources::Read(Format("tables/{0}.csv", mName)));
}

bool TableAsset::ImportIfRead(const std::optional<std::string>& sheet) {
    return sheet ? Import(*sheet) : Reject("it is missing or cannot be read");
}

bool TableAsset::Import(std::string_view sheet) {
    const auto rows = ParseSheet(sheet);
    if (!rows) return false;

    // A column that was inserted or dropped would otherwise shift the data without a trace.
    const Csv::Row& header = rows->front();
    const auto names = ColumnNames();
    for (size_t i = 0; i < names.size(); ++i) {
        if (!names[i].empty() && (i >= header.size() || Trim(header[i]) != names[i])) {
            return Reject(Format("column {0} must be headed {1}", i, names[i]));
        }
    }

    // Cleared only after the header has passed, so a rejected sheet leaves the old rows in place.
    Clear();
    for (const Csv::Row& row : std::span(*rows).subspan(1)) {
        // With Keep, a second row of the same key is still listed, but lookups go on finding the
        // first.
        if (HasData(row)) AddRow(row, SameKey::Keep);
    }
    mIsLoaded = true;
    return true;
}

bool TableAsset::Merge(std::string_view sheet) {
    const auto rows = ParseSheet(Trim(sheet));
    if (!rows) return false;

    const auto names = ColumnNames();
    std::vector<size_t> places;
    for (const std::string& heading : rows->front()) {
        const auto name = std::ranges::find(names, Trim(heading));
        if (name == names.end()) return Reject(Format("it has no column {0}", Trim(heading)));
        places.push_back(name - names.begin());
    }

    for (const Csv::Row& row : std::span(*rows).subspan(1)) {
        if (row.size() > places.size()) return Reject(Format("the row {0} has too many cells", Trim(row.front())));
        Csv::Row cells(names.size());
        // With names {empty, Id, Name, Price}, the header Price,Id gives places {3, 1}, and the
        // row 5,7 becomes {empty, 7, empty, 5}.
        for (size_t i = 0; i < row.size(); ++i) cells[places[i]] = Trim(row[i]);
        if (HasData(cells)) AddRow(cells, SameKey::Replace);
    }
    mIsLoaded = true;
    return true;
}

void TableAsset::ReportMissing(int key) const {
    ReportMissing(std::to_string(key));
}

void TableAsset::ReportMissing(const std::string& key) const {
    if (mMissingKey == MissingKey::Log) Log::Error("表[{0}]找不到ID为[{1}]的数据！", mName, key);
}

std::optional<std::vector<Csv::Row>> TableAsset::ParseSheet(std::string_view sheet) const {
    auto rows = Csv::Parse(sheet);
    // Callers take front() as the header, so a sheet without rows must not get through.
    if (rows && !rows->empty()) return rows;
    Reject(rows ? "it has no header row" : "a quoted cell is never closed");
    return std::nullopt;
}

bool TableAsset::Reject(std::string_view reason) const {
    Log::Error("Cannot use the sheet {0}.csv: {1}", mName, reason);
    return false;
}

}  // namespace threefold
