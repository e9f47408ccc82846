/*
 * Shows a titled help text made of paragraphs. OpenHelp looks up the texts and passes them as
 * panel data, which OnOpen puts into the view.
 */
#include "framework/dialogs/UIPanelCommonDescription.h"

#include "engine/canvas/Text.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/BQUtils.h"

namespace threefold {

REGISTER_COMPONENT(UIPanelCommonDescription)

void UIViewCommonDescription::RegistView() {
    // Binds the mask and close buttons, which DismissablePopup::OnInit needs.
    DismissableView::RegistView();
    Bind(Text_Title, "Text@Title");
    Bind(DescriptionInfoList_InfoPanel, "DescriptionInfoList@InfoPanel");
}

// For topic "Shop" and a count of 2 it reads Description_ShopHeadTitle, then
// Description_ShopTitle_1 and Description_ShopDesc_1, then the same pair with 2. A count of 0
// gives the title alone.
void UIPanelCommonDescription::OpenHelp(std::string_view topic, int paragraphCount) {
    UIDataCommonDescription help{.Str_Title = BQUtils::GetLangTxt(Format("Description_{0}HeadTitle", topic))};
    for (int n = 1; n <= paragraphCount; ++n) {
        help.DescriptionDataList.push_back({BQUtils::GetLangTxt(Format("Description_{0}Title_{1}", topic, n)),
                                            BQUtils::GetLangTxt(Format("Description_{0}Desc_{1}", topic, n))});
    }
    BQUtils::OpenPanel<UIPanelCommonDescription>(std::move(help));
}

void UIPanelCommonDescription::OnOpen() {
    UIPanelPop::OnOpen();
    mUIView->Text_Title->SetText(mUIData.Str_Title);
    mUIView->DescriptionInfoList_InfoPanel->Init(mUIData.DescriptionDataList);
}

}  // namespace threefold
