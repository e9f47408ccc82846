#pragma once

#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/kernel/DataParser.h"

// Declares a field of a row together with the sheet column that fills it. Column 1 is always the key.
#define COLUMN(index, Type, name)                                \
    void VisitColumn(::threefold::ColumnAt<index>, auto visit) { \
        visit(index, #name, name);                               \
    }                                                            \
    Type name {}

namespace threefold {

using IntList = std::vector<int>;
using StringList = std::vector<std::string>;
using SlotList = std::vector<LevelMonster>;

inline constexpr size_t MAX_COLUMNS = 48;

template <size_t Index>
requires(Index < MAX_COLUMNS) struct ColumnAt {
};

// The base of every table row: a plain record whose fields are declared with COLUMN.
template <class Row>
struct DataBase {
    // Cells that the sheet row lacks count as blank.
    void ParseData(std::span<const std::string> cells) {
        VisitColumns([cells]<class Field>(size_t index, std::string_view, Field& field) {
            field = DataParser::Parse<Field>(index < cells.size() ? cells[index] : std::string_view{});
        });
    }

    // Calls visit(index, name, field) for each column from left to right.
    void VisitColumns(auto visit) {
        [&]<size_t... Index>(std::index_sequence<Index...>) {
            (VisitIfDeclared<Index>(visit), ...);
        }
        (std::make_index_sequence<MAX_COLUMNS>{});
    }

private:
    template <size_t Index>
    void VisitIfDeclared([[maybe_unused]] auto& visit) {
        if constexpr (requires(Row & row) { row.VisitColumn(ColumnAt<Index>{}, visit); }) {
            static_cast<Row&>(*this).VisitColumn(ColumnAt<Index>{}, visit);
        }
    }
};

}  // namespace threefold
