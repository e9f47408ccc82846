#include "engine/canvas/Graphic.h"

#include "engine/canvas/Button.h"
#include "engine/render/Painter.h"

namespace threefold {
namespace {

constexpr float PRESSED_DARKENING = 0.14f;
// A wide row gives way by as many units as a small button does, not by the same share.
constexpr float PRESSED_SHRINK = 16, MOST_PRESSED_SHARE = 0.08f;

}  // namespace

Color Graphic::Shade::operator()(Color color) const {
    if (IsGrey) color.R = color.G = color.B = 0.299f * color.R + 0.587f * color.G + 0.114f * color.B;
    return color * Color{Brightness, Brightness, Brightness, 1};
}

void Graphic::FindButton() {
    mButton = GetNode()->GetComponentInParent<Button>();
}

void Graphic::Draw(const Painter& painter) {
    if (mColor.A <= 0) return;
    const float depth = mButton ? mButton->PressDepth() : 0;
    const Shade shade{mGrey || (mButton && mButton->LooksDisabled()), 1 - PRESSED_DARKENING * depth};
    if (depth <= 0) return Paint(painter, shade);

    // The press shows only in the drawing, so it never fights a tween of the node's scale or moves the hit area.
    const Node& button = *mButton->GetNode();
    const float longestSide = std::max({button.Size().x, button.Size().y, 1.0f});
    const float scale = 1 - depth * std::min(PRESSED_SHRINK / longestSide, MOST_PRESSED_SHARE);
    const Vec2 center = GetNode()->InverseTransformPoint(button.TransformPoint(button.LocalRect().Center()));
    Paint(painter.Within(Affine::From(center * (1 - scale), 0, Vec2(scale))), shade);
}

bool Graphic::HitTest(Vec2 local) const {
    return GetNode()->LocalRect().Contains(local) && (mRaycast ? *mRaycast : CatchesByDefault(local));
}

}  // namespace threefold
