#pragma once

#include <string>

#include "framework/services/UIPanelPop.h"
#include "net/features/ServerSelectData.h"

namespace threefold {

struct UIDataBindSelect {};

class UIViewBindSelect : public UIViewBase {
public:
    void RegistView() override;
};

// Lets the player keep one of two accounts that both have a role on this server.
class UIPanelBindSelect : public UIPanelPop<UIDataBindSelect, UIViewBindSelect> {
public:
    // Gets the chosen account, or an empty text when the popup is closed without a choice.
    Delegate<void(const std::string&)> DelSelect;

    void SetCurrent(const std::string& account, const SelectServerInfo& server);
    void SetOther(const std::string& account, const SelectServerInfo& server);
};

}  // namespace threefold
