#pragma once

#include <string>
#include <vector>

#include "framework/kernel/BQGame.h"

namespace threefold {

// The module that hands out tables. Each is loaded on first use and kept for the whole run.
class TableManager : public Module<TableManager> {
    COMPONENT(TableManager, Component)

public:
    void Init() override { InitDone(); }

    // Null when the sheet cannot be used. Table::Instance() is the same table, and empty in that case.
    template <class Table>
    const Table* GetTable() const {
        const Table& table = Table::Instance();
        return table.IsLoaded() ? &table : nullptr;
    }
};

// The name that generated row classes use for a sheet's column type.
struct TableTypeMapper {
    std::string TypeName;
    std::string TypeInScript;
};
BOOST_DESCRIBE_STRUCT(TableTypeMapper, (), (TypeName, TypeInScript))

// For authoring tools; the running game does not read it.
struct TableConfig : ConfigBase<TableConfig> {
    bool IsExcelPathInAssets = false;
    std::string ExcelPath = "GameExcel/Table";
    std::string ScriptPath = "Scripts/Table";
    std::string TablePath = "GameData/Table";
    std::string JsonPath = "GameData/Json";
    std::vector<TableTypeMapper> MapperList;

    std::string GetScriptName(const std::string& typeName) const;
};
BOOST_DESCRIBE_STRUCT(TableConfig, (), (IsExcelPathInAssets, ExcelPath, ScriptPath, TablePath, JsonPath, MapperList))

// Likewise.
struct TableSettings {
    std::vector<std::string> TableList;
};
BOOST_DESCRIBE_STRUCT(TableSettings, (), (TableList))

}  // namespace threefold
