/*
 * Holds default folder paths in small settings structs, one for each area of work, with the member
 * initializers as the defaults.
 */
#pragma once

#include <string>

#include "framework/kernel/Settings.h"

// Folders for authoring tools. The running game reads none of them.
namespace threefold {

struct CodeConfig : ConfigBase<CodeConfig> {
    std::string CodeFolder = "GameCode";
    std::string AssemblyFolder = "GameData/Assembly";
};
// Lists the fields so that generic code can reach them by name. A field added to the struct must
// be added here too, or such code does not see it; the macro stays in the struct's namespace.
BOOST_DESCRIBE_STRUCT(CodeConfig, (), (CodeFolder, AssemblyFolder))

struct ProcedureConfig : ConfigBase<ProcedureConfig> {
    std::string ProcedureCodePath = "GameCode/Procedure";
};
BOOST_DESCRIBE_STRUCT(ProcedureConfig, (), (ProcedureCodePath))

struct LanguageConfig : ConfigBase<LanguageConfig> {
    std::string ExcelPath = "GameExcel/Language";
};
BOOST_DESCRIBE_STRUCT(LanguageConfig, (), (ExcelPath))

struct SceneConfig : ConfigBase<SceneConfig> {
    std::string TransferPath = "GameData/SceneTransfer";
};
BOOST_DESCRIBE_STRUCT(SceneConfig, (), (TransferPath))

struct UIConfig : ConfigBase<UIConfig> {
    std::string UIScriptPath = "Scripts/UI";
    std::string UIPrefabPath = "GameData/UI";
};
BOOST_DESCRIBE_STRUCT(UIConfig, (), (UIScriptPath, UIPrefabPath))

}  // namespace threefold
