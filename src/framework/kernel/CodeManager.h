#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Registry.h"
#include "framework/kernel/BQGame.h"

namespace threefold {

// Whether classes are found in the program's own code. No other code is ever loaded, so the flag must be set.
struct CodeSettings {
    bool SetForDebug = false;
    std::string MainAsmdf = "GameCode";
    std::vector<std::string> AOTGenericMetaDlls;
};
BOOST_DESCRIBE_STRUCT(CodeSettings, (), (SetForDebug, MainAsmdf, AOTGenericMetaDlls))

// Makes the classes that settings name: the first procedure, the vibrator and the tutorial's scripts.
class CodeManager : public Module<CodeManager> {
public:
    void Init() override { InitDone(); }

    // Null for a name that no REGISTER_CLASS(Base, ...) has enrolled.
    template <class Base>
    std::unique_ptr<Base> Create(std::string_view className) const {
        return BQGame::GetSettings<CodeSettings>().SetForDebug ? Registry<Base>::Create(className) : nullptr;
    }

    // Settings turn a class off with an empty name or "None".
    static bool NamesClass(std::string_view setting) { return !setting.empty() && setting != "None"; }
};

}  // namespace threefold
