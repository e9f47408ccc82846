#include "framework/services/UIPanelBase.h"

#include "engine/core/Log.h"
#include "engine/render/Canvas.h"
#include "framework/kernel/ClassName.h"
#include "framework/services/UIManager.h"

namespace threefold {

void UIViewBase::Bind(Ref<Node>& field, std::string_view path) const {
    field = GetNode()->Find(path);
    if (!field) field = GetNode()->FindBelow(path);
    if (!field) Log::Error("{0} has no node \"{1}\"", GetNode()->Name(), path);
}

void UIViewBase::ReportMissingComponent(const std::type_info& type, std::string_view path) const {
    Log::Error("{0} has no {1} on its node \"{2}\"", GetNode()->Name(), ClassName(type), path);
}

void IUILogic::Close() {
    UIManager::Instance().ClosePanel(this);
}

void IUILogic::OnInit() {
    mUICanvas = GetComponent<Canvas>();
}

void IUILogic::OnOpen() {
    GetNode()->SetActive(true);
}

void IUILogic::OnClose() {
    GetNode()->SetActive(false);
    // Taken first: the callback may open the panel again and set a new one, or close it once more.
    DelClose.Take()();
}

}  // namespace threefold
