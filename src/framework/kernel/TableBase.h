#pragma once

#include <algorithm>
#include <deque>
#include <unordered_map>

#include "engine/core/Singleton.h"
#include "framework/kernel/DataBase.h"
#include "framework/kernel/TableAsset.h"

// Declares the table of a row class, read from the sheet of the same name. The constructor is a template so that only
// the files that use a table pay for compiling its reader.
#define TABLE(Table, Row, Key, missingKey)            \
    class Table : public TableBase<Table, Row, Key> { \
    public:                                           \
        template <class = void>                       \
        Table() : TableBase(#Table, missingKey) {}    \
    }

namespace threefold {

// The rows of one sheet in sheet order, found by key or by position. A row stays where it is until the table is
// cleared, so readers keep plain pointers to it.
template <class Table, class Row, class Key>
class TableBase : public TableAsset {
public:
    // The running application's table, loaded on first use; empty when its sheet is missing.
    static Table& Instance() { return Singleton<BuiltIn>(); }

    // The first row with the key. A miss is logged unless the table is silent.
    const Row* GetData(const Key& key) const {
        const Row* row = Find(key);
        if (!row) ReportMissing(key);
        return row;
    }

    // For keys from outside, which may well have no row.
    const Row* Find(const Key& key) const {
        const auto found = mIndexByKey.find(key);
        return found == mIndexByKey.end() ? nullptr : &mDataList[found->second];
    }

    int Count() const { return static_cast<int>(mDataList.size()); }

    // The index is clamped into the table; only an empty table gives nothing.
    const Row* operator[](int index) const {
        return mDataList.empty() ? nullptr : &mDataList[std::clamp(index, 0, Count() - 1)];
    }

    std::vector<const Row*> GetAll() const {
        std::vector<const Row*> rows;
        for (const Row& row : mDataList) rows.push_back(&row);
        return rows;
    }

    auto begin() const { return mDataList.begin(); }
    auto end() const { return mDataList.end(); }

    void Clear() override {
        mDataList.clear();
        mIndexByKey.clear();
    }

protected:
    using TableAsset::TableAsset;

private:
    struct BuiltIn;

    std::vector<std::string_view> ColumnNames() const override {
        std::vector<std::string_view> names;
        Row{}.VisitColumns([&names](size_t index, std::string_view name, const auto&) {
            names.resize(index);
            names.push_back(name);
        });
        return names;
    }

    void AddRow(std::span<const std::string> cells, SameKey sameKey) override {
        const auto [entry, isNew] = mIndexByKey.try_emplace(DataParser::Parse<Key>(cells[1]), mDataList.size());
        Row& row = isNew || sameKey == SameKey::Keep ? mDataList.emplace_back() : mDataList[entry->second];
        row.ParseData(cells);
    }

    std::deque<Row> mDataList;
    std::unordered_map<Key, size_t> mIndexByKey;
};

template <class Table, class Row, class Key>
struct TableBase<Table, Row, Key>::BuiltIn : Table {
    BuiltIn() { this->LoadBuiltIn(); }
};

}  // namespace threefold
