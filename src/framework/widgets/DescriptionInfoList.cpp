/*
 * Fills a scroll view with one copy of the template for each entry. Init can be called again: it
 * replaces the data, rebuilds the items and a moment later scrolls to the top.
 */
#include "framework/widgets/DescriptionInfoList.h"

#include "engine/canvas/ScrollView.h"
#include "engine/canvas/Text.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/Utilities.h"

namespace threefold {

REGISTER_COMPONENT(DescriptionItem)
REGISTER_COMPONENT(DescriptionInfoList)

void DescriptionItem::SetData(DescriptionData data) {
    // Makes the copy visible even if the template itself is kept inactive.
    GetNode()->SetActive(true);
    mData = std::move(data);
    Tex_Titel->SetText(mData.Titel);
    Tex_Info->SetText(mData.Info);
}

void DescriptionInfoList::Init(std::vector<DescriptionData> dataList) {
    mDataList = std::move(dataList);
    DescriptionInfoSet();
    Invoke(&DescriptionInfoList::Skip2Top, 0.1f);
}

void DescriptionInfoList::DescriptionInfoSet() {
    // The exchange empties the member before the old nodes are destroyed, so the new items start
    // from an empty list.
    for (const auto& item : std::exchange(mDescriptionItmeList, {})) item->GetNode()->Destroy();
    for (const DescriptionData& data : mDataList) {
        mDescriptionItmeList.push_back(Instantiate(mTplItem, ItemRoot));
        mDescriptionItmeList.back()->SetData(data);
    }
}

void DescriptionInfoList::Skip2Top() {
    GetComponent<ScrollView>()->SetVerticalPosition(1);
    Utilities::LayoutRefresh(ItemRoot);
}

}  // namespace threefold
