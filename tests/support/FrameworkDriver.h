#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/Templates.h"
#include "framework/kernel/ClassName.h"
#include "framework/services/UIManager.h"
#include "framework/services/UISettings.h"
#include "support/driver/Driver.h"

namespace threefold {

// An application whose modules are up, with the game's content but no launcher, no procedure and no SDK.
//
//     FrameworkDriver game({"GameSettings.IsLocalTest=true"});
//     UIManager::Instance().OpenPanel<UIPanelMail>();
//     game.Tap("UIPanelMail/Btn@Close");
class FrameworkDriver : public Driver {
public:
    // The overrides are settings values, as after --set.
    explicit FrameworkDriver(std::vector<std::string> overrides = {}, AppOptions options = {})
        : Driver(WithOverrides(std::move(overrides), std::move(options))) {
        StartModules();
    }

    void Restart() {
        Driver::Restart();
        StartModules();
    }

    // Gives a panel class that only a test has its template and its group.
    template <class Panel>
    void DefinePanel(const std::string& groupName, std::string xml) {
        Templates::Define(ClassName<Panel>(), std::move(xml));
        for (UIGroupData& group : BQGame::GetSettings<UISettings>().GroupList)
            if (group.GroupName == groupName) group.PanelNames.push_back(ClassName<Panel>());
    }

private:
    static AppOptions WithOverrides(std::vector<std::string> overrides, AppOptions options) {
        options.Overrides.emplace_back("AudioSettings.VibratorName=None");
        options.Overrides.insert(options.Overrides.end(), overrides.begin(), overrides.end());
        return options;
    }

    void StartModules() {
        if (const auto fault = SettingsStore::FindFault()) throw std::runtime_error(*fault);
        const Object caller;
        bool isReady = false;
        BQGame::Init({&caller, [&] { isReady = true; }});
        if (!WaitUntil([&] { return isReady; }, 1)) throw std::runtime_error("The modules did not start");
    }
};

}  // namespace threefold
