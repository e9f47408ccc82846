/*
 * Builds the interface root and its groups from the settings, makes panels on first request and
 * keeps them for reuse after they close. Opening finds or makes the panel, runs its OnOpen and
 * then stacks it in its group; closing takes it off the lists and runs its OnClose last.
 * mUIPanelDic holds the panels made so far, mActiveUIList the ones that are open. The groups share
 * one counter for blocking events, so it spans all layers.
 */
#include "framework/services/UIManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/ComponentClass.h"
#include "engine/scene/Templates.h"
#include "framework/services/UIGroup.h"
#include "framework/services/UISettings.h"

namespace threefold {

REGISTER_COMPONENT(UIManager)

namespace {

constexpr float UI_CAMERA_SIZE = 1300;
constexpr int UI_CAMERA_DEPTH = 1;

Ref<Node> CreateInterfaceNode(std::string name, Node* parent) {
    const Ref<Node> node = Node::Create(std::move(name), parent);
    node->SetLayer(INTERFACE_LAYER);
    return node;
}

}  // namespace

const UISettings& UIManager::MySet() const {
    return BQGame::GetSettings<UISettings>();
}

void UIManager::Init() {
    const UISettings& settings = MySet();
    mUIRoot = CreateInterfaceNode("UIRoot", GetNode())->AddComponent<Canvas>();
    // The other render modes draw through a camera, which sees just the interface layer;
    // CreateInterfaceNode puts the root and the groups on that layer.
    if (settings.UIRendererMode != RenderMode::ScreenSpaceOverlay) {
        mUICam = CreateInterfaceNode("UICam", GetNode())->AddComponent<Camera>();
        mUICam->SetOrthographicSize(UI_CAMERA_SIZE);
        mUICam->SetCullingLayer(INTERFACE_LAYER);
        mUICam->SetDepth(UI_CAMERA_DEPTH);
        mUIRoot->SetWorldCamera(mUICam);
    }
    mUIRoot->SetReferenceResolution(settings.UIResolution);
    mUIRoot->SetRenderMode(settings.UIRendererMode);

    for (const UIGroupData& data : settings.GroupList) {
        const auto group = CreateInterfaceNode("Group-" + data.GroupName, mUIRoot->GetNode())->AddComponent<UIGroup>();
        group->DelAddBlockEvent = {this, &UIManager::OnAddEventBlock};
        group->DelReduceBlockEvent = {this, &UIManager::OnReduceEventBlock};
        group->InitUIGroup(data);
        mUIGroupDic[data.GroupName] = group;
    }
    InitDone();
}

Ref<Node> UIManager::GetUIObj(const std::string& name, Node* parent) {
    const Ref<Node> node = Instantiate(Templates::Find("UI/UIPanels/" + name), parent);
    if (!node) return nullptr;
    node->SetLocalScale(1);
    node->Stretch();
    // Off for a copy that lives inside another screen. For a panel that the manager makes,
    // UIGroup::AddPanel turns it on, since such a panel gets an order of its own.
    node->GetOrAddComponent<Canvas>()->SetOverrideSorting(false);
    return node;
}

Ref<IUILogic> UIManager::GetPanel(const std::string& className) const {
    const auto found = mUIPanelDic.find(className);
    return found == mUIPanelDic.end() ? nullptr : found->second;
}

Ref<IUILogic> UIManager::GetPanelInner(const std::string& className, const AddLogic& addLogic) {
    if (const auto panel = GetPanel(className)) return panel;

    UIGroup* group = FindGroup(MySet().GetPanelGroupName(className));
    // A class without a group gets no node, and a node whose logic cannot be added is destroyed
    // below. A failure thus leaves nothing in the group or the dictionary, and a later call tries
    // afresh.
    const Ref<Node> node = group ? GetUIObj(className, group->GetNode()) : nullptr;
    const Ref<IUILogic> panel = node ? addLogic(*node) : nullptr;
    if (!panel) {
        if (node) node->Destroy();
        Log::Error("UI {0} doesn't exist!!!", className);
        return nullptr;
    }
    mUIPanelDic[className] = panel;
    group->AddPanel(panel);
    return panel;
}

Ref<IUILogic> UIManager::OpenPanel(const std::string& className) {
    const auto panel =
        GetPanelInner(className, [&](Node& node) { return node.AddComponent(className).As<IUILogic>(); });
    // Open ignores an empty panel, so a failed creation simply reaches the caller as an empty
    // result.
    Open(panel);
    return panel;
}

void UIManager::Open(IUILogic* panel) {
    if (!panel) return;
    // A panel that fails half-way is on screen all the same, and only a listed one is closed by a scene load.
    Guarded([panel] { panel->OnOpen(); });
    // OnOpen may have closed the panel again; listing it now would leave a hidden panel in the
    // stack.
    if (!panel->IsOpened()) return;
    // Opening an open panel adds no second entry here, but the group still moves it to the top.
    if (std::ranges::count(mActiveUIList, panel, &Ref<IUILogic>::Get) == 0) mActiveUIList.emplace_back(panel);
    FindGroup(panel->GroupName())->OpenPanel(panel);
}

void UIManager::ClosePanel(IUILogic* panel) {
    if (!panel) return;
    // Unlisted first, since closing runs callbacks that may open the panel again or close everything.
    std::erase(mActiveUIList, panel);
    if (UIGroup* group = FindGroup(panel->GroupName())) group->ClosePanel(panel);
    Guarded([panel] { panel->OnClose(); });
}

void UIManager::CloseAll() {
    // A copy, because ClosePanel erases from mActiveUIList. The check in the loop skips panels
    // that the close callback of an earlier one has already closed.
    const auto panels = mActiveUIList;
    for (IUILogic* panel : panels)
        if (panel && panel->IsOpened()) ClosePanel(panel);
}

UIGroup* UIManager::FindGroup(const std::string& name) const {
    const auto found = mUIGroupDic.find(name);
    return found == mUIGroupDic.end() ? nullptr : found->second.Get();
}

void UIManager::OnAddEventBlock() {
    // Compares the count before the step: a second panel takes it from 1 to 2 and sends nothing.
    if (mBlockEventCount++ == 0) EventManager::Instance().Send(UIEventBlock, true);
}

void UIManager::OnReduceEventBlock() {
    // Compares the count after the step, so the event goes out as it falls from 1 to 0.
    if (--mBlockEventCount == 0) EventManager::Instance().Send(UIEventBlock, false);
}

}  // namespace threefold
