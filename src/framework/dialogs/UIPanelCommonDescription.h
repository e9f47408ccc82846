#pragma once

#include "framework/dialogs/DismissablePopup.h"
#include "framework/widgets/DescriptionInfoList.h"

namespace threefold {

class Text;

struct UIDataCommonDescription {
    std::string Str_Title{};
    std::vector<DescriptionData> DescriptionDataList{};
};

class UIViewCommonDescription : public DismissableView {
public:
    Ref<Text> Text_Title;
    Ref<DescriptionInfoList> DescriptionInfoList_InfoPanel;

    void RegistView() override;
};

// A help text of titled paragraphs.
class UIPanelCommonDescription : public DismissablePopup<UIDataCommonDescription, UIViewCommonDescription> {
public:
    // With the texts Description_<topic>HeadTitle, and Description_<topic>Title_<n> and Desc_<n> from 1 on.
    static void OpenHelp(std::string_view topic, int paragraphCount);

    void OnOpen() override;
};

}  // namespace threefold
