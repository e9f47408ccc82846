/*
 * Builds the panels of the home screen's pages and passes opening, closing and focus on to them.
 * Each cell makes its panel from its index and keeps it, so the pager can call the panels
 * directly; a cell whose panel could not be made is skipped.
 */
#include "ui/home/main/MainPageView.h"

#include <array>

#include "data/PlayerData.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentClass.h"
#include "framework/services/UIManager.h"

namespace threefold {

REGISTER_COMPONENT(MainCell)
REGISTER_COMPONENT(MainPageView)

namespace {

// The name of each page's template, and of its class.
constexpr std::array<const char*, MainPageView::PAGE_COUNT> PAGE_PANELS{"UIPanelHero", "UIPanelTreasure",
                                                                        "UIPanelChapter", "UIPanelEquipmentAwake"};

}  // namespace

void MainCell::ConfigCell(int index) {
    if (mUI) return;
    const std::string name = PAGE_PANELS.at(index);
    // One name finds the template and also picks the component class, so both must carry it.
    if (const Ref<Node> page = GetUIObj(name)) mUI = page->AddComponent(name).As<IUILogic>();
    if (!mUI) Log::Error("The home screen's page {0} cannot be made", name);
}

Ref<Node> MainCell::GetUIObj(const std::string& name) const {
    return UIManager::GetUIObj(name, GetNode());
}

int MainPageView::Count() const {
    // AWAKE_PAGE comes last, so its index 3 is also the number of pages before it: 3 while locked,
    // otherwise 4.
    return PlayerData::Instance().UnlockedChapterCount() < AWAKE_UNLOCK_CHAPTER ? AWAKE_PAGE : PAGE_COUNT;
}

void MainPageView::OpenAllSubPanel() {
    for (const auto& cell : mCells)
        if (const auto panel = cell->SubUI()) panel->OnOpen();
}

void MainPageView::CloseAllSubPanel() {
    for (const auto& cell : mCells)
        if (const auto panel = cell->SubUI()) panel->OnClose();
}

void MainPageView::FocusTo(int page, bool withScroll) {
    PageTo(page, withScroll);
    for (int i = 0; i < std::ssize(mCells); ++i)
        if (const auto panel = mCells[i]->SubUI()) panel->OnFocus(i == page);
}

}  // namespace threefold
