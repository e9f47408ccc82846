/*
 * Wires buttons, shortens numbers, tests and converts positions, and lifts a node above the others
 * for a while. The lift is a component on the node itself: it borrows the node's canvas or adds
 * one, and its timer or the node being disabled makes it put the former state back.
 */
#include "framework/helpers/UIUtils.h"

#include "engine/canvas/Button.h"
#include "engine/canvas/EventSystem.h"
#include "engine/canvas/ScrollView.h"
#include "engine/core/Format.h"
#include "engine/input/Input.h"
#include "engine/render/Canvas.h"
#include "framework/helpers/BQUtils.h"
#include "framework/services/AudioManager.h"

namespace threefold {
namespace {

// Lifts its node above every screen. A scene load hides the screen, which ends it too.
class Highlight : public Component {
public:
    void Begin(float duration) {
        // Only the call that starts a lift records the former sorting. A repeat during the lift
        // would otherwise save the raised order as the one to restore.
        if (!mCanvas) {
            mCanvas = GetComponent<Canvas>();
            mFormer.reset();
            if (mCanvas)
                mFormer = {mCanvas->OverrideSorting(), mCanvas->SortingOrder()};
            else
                mCanvas = GetNode()->AddComponent<Canvas>();
        }
        mCanvas->SetOverrideSorting(true);
        mCanvas->SetSortingOrder(ORDER);
        // With 0 or less the lift is undone at once, which also ends one that is still running.
        if (duration > 0)
            Invoke(&Highlight::End, duration);
        else
            End();
    }

private:
    static constexpr int ORDER = 2000;

    void OnDisable() override { End(); }
    void End() {
        CancelInvoke();
        // Emptied before the canvas is touched, so an End that comes after the lift is over finds
        // nothing to undo.
        const Ref<Canvas> canvas = std::exchange(mCanvas, nullptr);
        if (!canvas) return;
        canvas->SetOverrideSorting(mFormer && mFormer->first);
        if (mFormer)
            canvas->SetSortingOrder(mFormer->second);
        else
            canvas->Destroy();
    }

    Ref<Canvas> mCanvas;
    // How a canvas that the node already had was sorted.
    std::optional<std::pair<bool, int>> mFormer;
};

}  // namespace

void UIUtils::BindBtn(const Ref<Button>& button, const Action& handler, AudioClipType sound) {
    button->Clicked += handler;
    button->Clicked += [sound] {
        BQUtils::PlaySound(sound == AudioClipType::None ? AudioClipType::SEClick : sound);
        AudioManager::Instance().Vibrate(VibrateType::Light, 1);
    };
}

std::string UIUtils::NumForShort(int number) {
    constexpr int BILLION = 1'000'000'000, MILLION = 1'000'000, THOUSAND = 1'000;
    // Negative numbers of any size leave here too, written in full.
    if (number < 10 * THOUSAND) return std::to_string(number);
    const auto [unit, suffix] = number >= BILLION   ? std::pair(BILLION, 'B')
                                : number >= MILLION ? std::pair(MILLION, 'M')
                                                    : std::pair(THOUSAND, 'K');
    const float scaled = static_cast<float>(number) / static_cast<float>(unit);
    const int whole = static_cast<int>(scaled);
    // A remainder under a tenth of the unit is dropped: 12,345 is 12.345 thousand and reads 12.3K,
    // while 10,050 is 10.05 thousand and reads 10K.
    return scaled - static_cast<float>(whole) >= 0.1f ? Format("{0:F1}{1}", scaled, suffix)
                                                      : Format("{0}{1}", whole, suffix);
}

Vec2 UIUtils::GetFocusPos(ScrollView& scrollView, const Node& cell) {
    const Vec2 hidden = scrollView.HiddenSize();
    const Node& viewport = *scrollView.Viewport();
    const Vec2 offCenter = viewport.InverseTransformPoint(ClearPivotOffset(cell)) - viewport.LocalRect().Center();
    Vec2 position = scrollView.NormalizedPosition();
    // The offset becomes a share of the hidden length: a cell 100 off centre with 400 hidden moves
    // the position by 0.25. The clamp stops at the ends of the content, and an axis with nothing
    // hidden keeps its position, which also avoids dividing by 0.
    for (int axis : {0, 1}) {
        if (hidden[axis] > 0) position[axis] = Clamp01(position[axis] + offCenter[axis] / hidden[axis]);
    }
    return position;
}

Vec2 UIUtils::ClearPivotOffset(const Node& rect) {
    return rect.TransformPoint(rect.LocalRect().Center());
}

void UIUtils::HighlightedUI(Node* node, float duration) {
    if (node) node->GetOrAddComponent<Highlight>()->Begin(duration);
}

bool UIUtils::IsTouchUI() {
    return EventSystem::IsOverInterface(Input::Position());
}

bool UIUtils::CheckIsInRecycleArea(Vec2 mousePos, const Node* rect) {
    if (!rect) return false;
    const Rect area = ScreenRectOf(*rect);
    return mousePos.x > area.Min.x && mousePos.x < area.Max.x && mousePos.y > area.Min.y && mousePos.y < area.Max.y;
}

}  // namespace threefold
