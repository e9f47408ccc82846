#pragma once

#include <string>

#include "engine/canvas/Button.h"
#include "engine/tween/Tween.h"

namespace threefold {

class Image;
class Text;
enum class Key;

// One line that the player types into, shown by the text `label`. `placeholder` shows while it is empty.
// Left out, they are the nodes "Text" and "Placeholder" below it.
class InputField : public Control {
    COMPONENT(InputField, Control, mText, mLimit, mLabel, mPlaceholder)

public:
    Delegate<void(const std::string&)> ValueChanged;
    // The player pressed Enter.
    Action Submitted;

    const std::string& GetText() const { return mText; }
    void SetText(std::string_view text);
    void SetFocused(bool focused);

    void OnPointerClick(const PointerEvent& event) override;

private:
    void Awake() override;
    void OnDisable() override { SetFocused(false); }
    void Update() override;
    void Handle(Key key);
    // Replaces the selection, or else that many characters around the caret, by as much as the limit allows.
    void Edit(int before, int after, std::string_view insertion);
    void Show();
    void Shake();

    std::string mText;
    // In UTF-16 units; 0 for none.
    int mLimit = 0;
    Ref<Text> mLabel;
    Ref<Node> mPlaceholder;

    Ref<Image> mCaretImage;
    Vec2 mLabelRest;
    Tween mShake;
    std::u32string mComposition;
    // In characters.
    int mCaret = 0, mFirstShown = 0;
    bool mIsFocused = false, mIsAllSelected = false;
    float mBlinkStart = 0;
};

}  // namespace threefold
