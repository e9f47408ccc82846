#pragma once

#include <vector>

#include "engine/core/OrderedMap.h"
#include "framework/widgets/ListView.h"

namespace threefold {

class Text;
class UIToggleSwap;

// Ids by their group's number, which is a quality.
using IDGroups = OrderedMap<int, std::vector<int>>;

// The ids of one group, four to a row, under a header that folds them away.
class FoldingList : public IListView {
    COMPONENT(FoldingList, IListView, mToggleTop, mTxtSort, mRctCells, mOffHeight)

public:
    // With the group's number and whether it is open now.
    Delegate<void(int, bool)> DelToggleOn;

    using IListView::LoadData;
    void LoadData(int sort, std::vector<int> ids);
    void ToggleList(bool isOn);
    int Count() const override { return static_cast<int>(mIDList.size()); }
    int Sort() const { return mSort; }
    float Height() const { return GetNode()->Size().y; }

protected:
    std::vector<int> mIDList;

private:
    void Awake() override;
    void OnToggle(bool isOn);

    Ref<UIToggleSwap> mToggleTop;
    Ref<Text> mTxtSort;
    Ref<Node> mRctCells;
    float mOffHeight = 100, mOnHeight = 0;
    int mSort = 0;
};

// The folding lists below this node, of which at most one is open.
class FoldingGroups : public Component {
public:
    // Lists without a group are hidden, and groups without a list are left out.
    void Load(const IDGroups& groups);
    // Opens the first group when none has that number.
    void Open(int sort);
    // The group that was opened last.
    int CurSort() const { return mCurSort; }

private:
    void OnToggleOn(int sort, bool isOn);

    std::vector<Ref<FoldingList>> mShownLists;
    int mCurSort = 0;
};

}  // namespace threefold
