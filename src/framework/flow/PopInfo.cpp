/*
 * Runs a reusable message box with up to two buttons. OnOpen resets and fills it, PopOut notes the
 * answer and plays the closing motion, and Close then hides the box and calls the delegate for
 * that answer.
 */
#include "framework/flow/PopInfo.h"

#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "engine/render/Canvas.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/UIUtils.h"
#include "framework/services/LanguageExtension.h"

namespace threefold {

REGISTER_COMPONENT(PopInfo)

namespace {

// A hidden button's caption is not looked up, so a box without buttons needs no language module.
void ShowButton(const Ref<Button>& button, bool show, const Ref<Text>& label, const std::string& caption,
                std::string_view defaultKey) {
    button->GetNode()->SetActive(show);
    if (!show) return;
    if (caption.empty()) return LanguageExtension::SetLangText(label, defaultKey);
    LanguageExtension::SetText(label, caption);
}

}  // namespace

void PopInfo::Awake() {
    UIUtils::BindBtn(mBtnYes, {this, &PopInfo::OnClickYes});
    UIUtils::BindBtn(mBtnNo, {this, &PopInfo::OnClickNo});
    // Without mWithFade the motion gets a null group and no CanvasGroup is added.
    mMotion.Bind(mRctBg, mWithFade ? GetNode()->GetOrAddComponent<CanvasGroup>() : nullptr);
}

void PopInfo::OnOpen(const std::string& title, const std::string& content, int btnType, const std::string& yesText,
                     const std::string& noText) {
    GetNode()->SetActive(true);
    mYes = false;
    // Delegates last for one opening, so a caller has to set them after OnOpen.
    DelOK = nullptr;
    DelNo = nullptr;
    LanguageExtension::SetText(mTxtTitle, title);
    LanguageExtension::SetText(mTxtContent, content);
    // A btnType of 0 shows no button, 1 only the first, and 2 or more both.
    ShowButton(mBtnYes, btnType > 0, mTxtYes, yesText, "Common_Sure");
    ShowButton(mBtnNo, btnType > 1, mTxtNo, noText, "Common_Cancel");
    mMotion.PopIn();
}

void PopInfo::PopOut(bool yes) {
    mYes = yes;
    mMotion.PopOut({this, &PopInfo::Close});
}

void PopInfo::Close() {
    // Hidden before the call, so a delegate that opens this box again does not have it hidden
    // straight afterwards.
    GetNode()->SetActive(false);
    (mYes ? DelOK : DelNo)();
}

}  // namespace threefold
