/*
 * Shows the server's announcements as a column of blocks in a popup. Show serves both the data
 * that the popup was opened with and the lists that arrive later by event, and each call rebuilds
 * the whole column through NoticeInfoList::Init.
 */
#include "ui/home/notice/UIPanelNotice.h"

#include "engine/canvas/ScrollView.h"
#include "engine/canvas/Text.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/Utilities.h"
#include "ui/home/ServerText.h"

namespace threefold {

REGISTER_COMPONENT(NoticeItem)
REGISTER_COMPONENT(NoticeInfoList)
REGISTER_COMPONENT(UIPanelNotice)

void NoticeItem::SetData(const NoticeData& notice) {
    Tex_Titel->SetText(TranslateServerText(notice.Titel));
    Tex_Info->SetText(TranslateServerText(notice.Info));
}

void NoticeInfoList::Init(const NoticeList& notices) {
    // The exchange leaves the member empty before the old blocks are destroyed, so the loop below
    // starts from a clean list. The template is not in the list and survives.
    for (const auto& item : std::exchange(mNoticeItmeList, {})) item->GetNode()->Destroy();
    for (const NoticeData& notice : notices) {
        // The server's answer has three places, used or not.
        if (notice.Titel.empty() && notice.Info.empty()) continue;
        const Ref<NoticeItem> item = mNoticeItmeList.emplace_back(Instantiate(mTplItem, ItemRoot));
        item->GetNode()->SetActive(true);
        item->SetData(notice);
    }
    // Counts the blocks made, not the notices received, so three blank places still show the empty
    // sign.
    mGobEmpty->SetActive(mNoticeItmeList.empty());
    Invoke(&NoticeInfoList::Skip2Top, 0.1f);
}

void NoticeInfoList::Skip2Top() {
    GetComponent<ScrollView>()->SetVerticalPosition(1);
    Utilities::LayoutRefresh(ItemRoot);
}

void UIViewNotice::RegistView() {
    DismissableView::RegistView();
    Bind(NoticeInfoList_InfoPanel, "NoticeInfoList@InfoPanel");
}

void UIPanelNotice::OnOpen() {
    DismissablePopup::OnOpen();
    EventManager::Instance().Register(NoticeManager::EVT_NOTICES_ARRIVED, {this, &UIPanelNotice::Show});
    Show(mUIData.NoticeDatas);
}

void UIPanelNotice::OnClose() {
    DismissablePopup::OnClose();
    // Cleared at closing, so this also covers notices that arrived while the popup was open.
    NoticeManager::Instance().SetIsNewNotice(false);
    EventManager::Instance().Unregister(NoticeManager::EVT_NOTICES_ARRIVED, {this, &UIPanelNotice::Show});
}

void UIPanelNotice::Show(const NoticeList& notices) {
    mUIView->NoticeInfoList_InfoPanel->Init(notices);
}

}  // namespace threefold
