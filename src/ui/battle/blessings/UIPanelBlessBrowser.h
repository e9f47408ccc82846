#pragma once

#include "framework/dialogs/DismissablePopup.h"

namespace threefold {

class BlessList;

class UIViewBlessBrowser : public DismissableView {
public:
    Ref<BlessList> BlessList_Main;

    void RegistView() override;
};

// Describes the blessings that the run holds.
class UIPanelBlessBrowser : public DismissablePopup<UIDataBase, UIViewBlessBrowser> {
public:
    void OnOpen() override;
};

}  // namespace threefold
