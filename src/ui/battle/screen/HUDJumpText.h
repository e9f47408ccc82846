#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "ui/battle/screen/HUDBase.h"

namespace threefold {

class Animator;
class CanvasGroup;
class Image;
class Text;

// A number or a word that rises from a unit and fades.
class HUDJumpText : public HUDBase {
    COMPONENT(HUDJumpText, Component, mCvgJump, mImgCriticalSign, mTxtJumpText, mRectJump, mACJump, mCriticalOffset)

public:
    // Ends the element's use when the text has faded.
    void ShowText(const std::string& text, const Color& color, bool isCritical, int fontSize);

private:
    void OnAwake() override;

    Ref<CanvasGroup> mCvgJump;
    Ref<Image> mImgCriticalSign;
    Ref<Text> mTxtJumpText;
    // By default those of the canvas group's node.
    Ref<Node> mRectJump;
    Ref<Animator> mACJump;
    Vec2 mCriticalOffset{15, 0};
};

// Gives each pooled jump text a place of its own, so that those which start together do not hide one another.
class HUDJumpLane : public Component {
    COMPONENT(HUDJumpLane, Component, mLanes)

protected:
    void Awake() override;

private:
    std::vector<Vec2> mLanes{Vec2()};
};

}  // namespace threefold
