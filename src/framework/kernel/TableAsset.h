#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/kernel/Csv.h"

namespace threefold {

// Whether looking up a key without a row is a fault of the content or an ordinary question.
enum class MissingKey { Log, Silent };

// The part of a table that does not depend on its row type: reading sheets and reporting on them.
class TableAsset {
public:
    virtual ~TableAsset() = default;

    std::string_view Name() const { return mName; }
    bool IsLoaded() const { return mIsLoaded; }

    // Reads <folder>/<Name>.csv. It needs no running application, so another thread may keep tables of its own.
    bool Load(const std::string& folder);

    // Takes a whole sheet: a header row that names each column in its place, then the rows.
    bool Import(std::string_view sheet);

    // Adds rows, replacing those with the same key. The header names any of the columns, in any order, and the others
    // take their defaults. Cells are trimmed, so the text may be indented; a list is quoted, with no blank before it.
    bool Merge(std::string_view sheet);

    virtual void Clear() = 0;

protected:
    enum class SameKey { Keep, Replace };

    TableAsset(std::string_view name, MissingKey missingKey) : mName(name), mMissingKey(missingKey) {}

    void LoadBuiltIn();
    void ReportMissing(int key) const;
    void ReportMissing(const std::string& key) const;

private:
    // By column index; empty for a column that is not imported.
    virtual std::vector<std::string_view> ColumnNames() const = 0;
    virtual void AddRow(std::span<const std::string> cells, SameKey sameKey) = 0;

    bool ImportIfRead(const std::optional<std::string>& sheet);
    std::optional<std::vector<Csv::Row>> ParseSheet(std::string_view sheet) const;
    bool Reject(std::string_view reason) const;

    std::string_view mName;
    MissingKey mMissingKey;
    bool mIsLoaded = false;
};

}  // namespace threefold
