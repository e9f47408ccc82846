/*
 * Lays out groups of ids as foldable lists and keeps them to one open list at a time.
 * FoldingGroups::Load pairs child lists with groups in order and hands each list its ids. A list
 * then reports every switch of its header through DelToggleOn, and OnToggleOn closes the others.
 * Load has to run before Open, which searches the lists that Load has kept.
 */
#include "ui/home/handbook/FoldingList.h"

#include <algorithm>

#include "data/Const.h"
#include "engine/canvas/Text.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/CommonUtils.h"
#include "framework/helpers/NodeSize.h"
#include "framework/widgets/UIToggleSwap.h"

namespace threefold {

REGISTER_COMPONENT(FoldingGroups)

namespace {

constexpr int CELLS_PER_ROW = 4;
constexpr float ROW_HEIGHT = 170, CELLS_PADDING = 20, HEADER_HEIGHT = 100;

}  // namespace

void FoldingList::Awake() {
    mToggleTop->OnSwitch += {this, &FoldingList::OnToggle};
}

void FoldingList::LoadData(int sort, std::vector<int> ids) {
    mSort = sort;
    mIDList = std::move(ids);
    mTxtSort->SetText(sort > 0 ? Const::Value::GetQualityName(sort) : BQUtils::GetLangTxt("Main_Special"));
    mTxtSort->SetColor(Const::Value::GetQualityColor(sort));

    // Rounds up so a part-filled row counts: 5 ids give (5 + 3) / 4 = 2 rows, so the cells are 20
    // + 340 = 360 high and the open list 460.
    const int rows = (Count() + CELLS_PER_ROW - 1) / CELLS_PER_ROW;
    const float cellsHeight = CELLS_PADDING + ROW_HEIGHT * static_cast<float>(rows);
    mOnHeight = cellsHeight + HEADER_HEIGHT;
    SetHeight(*mRctCells, cellsHeight);
    SetHeight(*GetNode(), mOnHeight);
    LoadData();
}

void FoldingList::ToggleList(bool isOn) {
    mToggleTop->SetIsOn(isOn);
}

void FoldingList::OnToggle(bool isOn) {
    mRctCells->SetActive(isOn);
    SetHeight(*GetNode(), isOn ? mOnHeight : mOffHeight);
    DelToggleOn(mSort, isOn);
}

void FoldingGroups::Load(const IDGroups& groups) {
    mShownLists.clear();
    auto group = groups.begin();
    for (const auto& list : CommonUtils::GetChildList<FoldingList>(GetNode())) {
        list->GetNode()->SetActive(group != groups.end());
        if (group == groups.end()) continue;
        list->DelToggleOn = {this, &FoldingGroups::OnToggleOn};
        list->LoadData(group->first, group->second);
        mShownLists.push_back(list);
        ++group;
    }
}

void FoldingGroups::Open(int sort) {
    // Keeps front() below from being called on an empty vector.
    if (mShownLists.empty()) return;
    const auto found = std::ranges::find_if(mShownLists, [sort](const auto& list) { return list->Sort() == sort; });
    (found == mShownLists.end() ? mShownLists.front() : *found)->ToggleList(true);
}

void FoldingGroups::OnToggleOn(int sort, bool isOn) {
    // Closing lists report here too. Leaving early keeps mCurSort on the group opened last.
    if (!isOn) return;
    mCurSort = sort;
    for (const auto& list : mShownLists)
        if (list->Sort() != sort) list->ToggleList(false);
}

}  // namespace threefold
