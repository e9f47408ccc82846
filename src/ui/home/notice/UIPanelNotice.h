#pragma once

#include "framework/dialogs/DismissablePopup.h"
#include "net/features/NoticeManager.h"

namespace threefold {

class Text;

// One announcement's block.
class NoticeItem : public Component {
    COMPONENT(NoticeItem, Component, Tex_Titel, Tex_Info)

public:
    void SetData(const NoticeData& notice);

private:
    Ref<Text> Tex_Titel, Tex_Info;
};

// The column of blocks, on the node of its scroll view.
class NoticeInfoList : public Component {
    COMPONENT(NoticeInfoList, Component, ItemRoot, mTplItem, mGobEmpty)

public:
    void Init(const NoticeList& notices);

private:
    void Skip2Top();

    Ref<Node> ItemRoot, mGobEmpty;
    Ref<NoticeItem> mTplItem;
    std::vector<Ref<NoticeItem>> mNoticeItmeList;
};

struct UIDataNotice {
    NoticeList NoticeDatas{};
};

class UIViewNotice : public DismissableView {
public:
    Ref<NoticeInfoList> NoticeInfoList_InfoPanel;

    void RegistView() override;
};

// The server's announcements. Fresh ones replace them while it is open.
class UIPanelNotice : public DismissablePopup<UIDataNotice, UIViewNotice> {
public:
    void OnOpen() override;
    void OnClose() override;

private:
    void Show(const NoticeList& notices);
};

}  // namespace threefold
