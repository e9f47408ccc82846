#pragma once

#include "data/tables/AwakeningRules.h"
#include "framework/services/UIPanelBase.h"
#include "framework/widgets/PageView.h"

namespace threefold {

// One page of the home screen, which hosts a panel for the rest of the run.
class MainCell : public Component {
public:
    // Makes the page's panel, unless the cell has it already.
    void ConfigCell(int index);
    Ref<IUILogic> SubUI() const { return mUI; }

private:
    Ref<Node> GetUIObj(const std::string& name) const;

    Ref<IUILogic> mUI;
};

// The home screen's pager. Its panels belong to no group: it opens, closes and focuses them itself.
class MainPageView : public PageView<MainCell> {
    COMPONENT(MainPageView, PageViewBase)

public:
    enum Page { HERO_PAGE, TREASURE_PAGE, CHAPTER_PAGE, AWAKE_PAGE, PAGE_COUNT };
    // The passed chapters from which the awakening page exists.
    static constexpr int AWAKE_UNLOCK_CHAPTER = AwakeningRules::CHAPTERS_TO_OPEN;

    int Count() const override;
    void OpenAllSubPanel();
    void CloseAllSubPanel();
    void FocusTo(int page, bool withScroll);

    template <class Panel>
    Ref<Panel> GetSubPanel() const {
        for (const auto& cell : mCells)
            if (const auto panel = cell->SubUI().template As<Panel>()) return panel;
        return nullptr;
    }

private:
    void ConfigCell(MainCell& cell, int index) override { cell.ConfigCell(index); }
};

}  // namespace threefold
