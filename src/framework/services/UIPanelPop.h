#pragma once

#include "framework/services/PopMotion.h"
#include "framework/services/UIPanelBase.h"

namespace threefold {

// What all popups share: the template's child "Content" grows out of nothing and shrinks back.
class UIPopLogic : public IUILogic {
public:
    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;

    void PopIn();
    // Closes the panel once it has shrunk. A second call meanwhile is ignored, and opening again calls it off.
    void PopOut();
    bool IsPoppingOut() const { return mMotion.IsPoppingOut(); }
    // A tap beside the popup: PopOut, but not while it grows, so that the second tap of a double tap on what opened
    // it does not send it away at once.
    void Dismiss();

protected:
    // For a popup that makes its own entrance: called from its OnOpen in place of the base's.
    void OnOpenNoPopIn();
    virtual void OnPopDone() {}

    Ref<Node> mRctBg;
    // A popup without a fade clears this before it calls the base's OnInit.
    bool mWithFade = true;

private:
    PopMotion mMotion;
};

// Base of every popup.
template <class TData, class TView>
class UIPanelPop : public UIPanelBase<TData, TView, UIPopLogic> {};

}  // namespace threefold
