#pragma once

#include <string>
#include <vector>

#include "framework/services/UIPanelBase.h"

namespace threefold {

struct UIGroupData;

// One layer of screens. It keeps its open panels in drawing order, the last on top.
class UIGroup : public Component {
public:
    Action DelAddBlockEvent;
    Action DelReduceBlockEvent;

    void InitUIGroup(const UIGroupData& data);
    // Takes on a new panel that has been made under this group's node.
    void AddPanel(IUILogic* panel);
    void OpenPanel(IUILogic* panel);
    void ClosePanel(IUILogic* panel);
    void ResortPanels();

    int BaseSortOrder() const { return mBaseSortOrder; }

private:
    void Unlist(IUILogic* panel);

    std::string mGroupName;
    std::vector<Ref<IUILogic>> mPanels;
    int mBaseSortOrder = 0;
};

}  // namespace threefold
