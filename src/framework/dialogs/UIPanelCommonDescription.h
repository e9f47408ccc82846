#pragma once

#include "framework/services/UIPanelPop.h"
#include "framework/widgets/DescriptionInfoList.h"

namespace threefold {

class Button;
class Text;

struct UIDataCommonDescription {
    std::string Str_Title{};
    std::vector<DescriptionData> DescriptionDataList{};
};

class UIViewCommonDescription : public UIViewBase {
public:
    Ref<Button> Btn_BGMask, Btn_Close;
    Ref<Text> Text_Title;
    Ref<DescriptionInfoList> DescriptionInfoList_InfoPanel;

    void RegistView() override;
};

// A help text of titled paragraphs.
class UIPanelCommonDescription : public UIPanelPop<UIDataCommonDescription, UIViewCommonDescription> {
public:
    // With the texts Description_<topic>HeadTitle, and Description_<topic>Title_<n> and Desc_<n> from 1 on.
    static void OpenHelp(std::string_view topic, int paragraphCount);

    void OnInit() override;
    void OnOpen() override;
};

}  // namespace threefold
