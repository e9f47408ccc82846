#pragma once

#include <vector>

#include "framework/dialogs/DismissablePopup.h"
#include "ui/home/settings/ServerLists.h"

namespace threefold {

struct UIDataServerSelect {
    threefold::ServerSelectData ServerSelectData{};
};

class UIViewServerSelect : public DismissableView {
public:
    Ref<ServerSelectTypeList> ServerSelectTypeList_TypePanel;
    Ref<ServerSelectItemList> ServerSelectItemList_ItemPanel;

    void RegistView() override;
};

// The player's own servers on the first tab, then all servers in groups of ten.
class UIPanelServerSelect : public DismissablePopup<UIDataServerSelect, UIViewServerSelect> {
public:
    void OnInit() override;
    void OnOpen() override;

private:
    void SetServerGroup();
    void SetOpenShow();
    void OnSelectServerType(int index);
    void SetSelectItemShow(int index);

    std::vector<ServerSelectTypeCellData> ServerSelectGroupInfoList;
    int mTypeSelectIndex = 0;
};

}  // namespace threefold
