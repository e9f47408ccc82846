#pragma once

#include <map>
#include <string>
#include <vector>

#include "framework/kernel/ClassName.h"
#include "framework/kernel/EventManager.h"
#include "framework/services/UIPanelBase.h"

namespace threefold {

class Camera;
class UIGroup;
struct UISettings;

// Makes each panel once, from the template of its class's name, and stacks the open ones in their groups.
class UIManager : public Module<UIManager> {
public:
    // True when the first panel opens, false when the last one closes.
    static constexpr EventKey<bool> UIEventBlock{"UIEventBlock"};

    void Init() override;

    // Puts the panel on top of its group. Empty, and an error in the log, for one that cannot be made.
    template <class Panel>
    Ref<Panel> OpenPanel(typename Panel::Data data) {
        const Ref<Panel> panel = GetPanelInner<Panel>();
        if (panel) panel->SetUIData(std::move(data));
        Open(panel);
        return panel;
    }
    // Keeps the data of the last opening.
    template <class Panel>
    Ref<Panel> OpenPanel() {
        const Ref<Panel> panel = GetPanelInner<Panel>();
        Open(panel);
        return panel;
    }
    // Empty for one that was never made.
    template <class Panel>
    Ref<Panel> GetPanel() const {
        return GetPanel(ClassName<Panel>()).template As<Panel>();
    }
    // One that was never made is made first.
    template <class Panel>
    void ClosePanel() {
        ClosePanel(GetPanelInner<Panel>());
    }
    void ClosePanel(IUILogic* panel);
    void CloseAll();

    // By the name of a class that says REGISTER_COMPONENT.
    Ref<IUILogic> OpenPanel(const std::string& className);
    Ref<IUILogic> GetPanel(const std::string& className) const;
    const std::vector<Ref<IUILogic>>& ActivePanels() const { return mActiveUIList; }

    // A new copy of a panel's template, stretched over the parent and drawn as part of it, without its logic.
    // A screen that hosts pages adds the panel class to it and drives that itself.
    static Ref<Node> GetUIObj(const std::string& name, Node* parent);

    const UISettings& MySet() const;
    // Empty in overlay mode.
    Ref<Camera> UICam() const { return mUICam; }
    Ref<Canvas> UIRoot() const { return mUIRoot; }

private:
    using AddLogic = Delegate<Ref<IUILogic>(Node&)>;

    template <class Panel>
    Ref<Panel> GetPanelInner() {
        const auto add = [](Node& node) -> Ref<IUILogic> { return node.AddComponent<Panel>(); };
        return GetPanelInner(ClassName<Panel>(), add).template As<Panel>();
    }
    Ref<IUILogic> GetPanelInner(const std::string& className, const AddLogic& addLogic);
    void Open(IUILogic* panel);
    UIGroup* FindGroup(const std::string& name) const;
    void OnAddEventBlock();
    void OnReduceEventBlock();

    Ref<Camera> mUICam;
    Ref<Canvas> mUIRoot;
    std::map<std::string, Ref<IUILogic>> mUIPanelDic;
    std::map<std::string, Ref<UIGroup>> mUIGroupDic;
    std::vector<Ref<IUILogic>> mActiveUIList;
    int mBlockEventCount = 0;
};

}  // namespace threefold
