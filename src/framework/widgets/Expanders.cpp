/*
 * Sets a node's length from the screen's shape, on enabling and again on every update.
 */
#include "framework/widgets/Expanders.h"

#include "engine/app/Application.h"
#include "engine/canvas/Layout.h"
#include "engine/scene/ComponentClass.h"

namespace threefold {

REGISTER_COMPONENT(HExpander)
REGISTER_COMPONENT(WExpander)

void Expander::Expand() {
    // The lower bound of 1 avoids a division by zero while a window has no size.
    const Vec2 screen = glm::max(Vec2(Application::Current().ScreenSize()), 1.0f), reference(mUIWidth, mUIHeight);
    const int other = 1 - mAxis;
    // On axis 1, a 1080 by 2400 screen against 1080 by 1920 gives 1.25 and a length of 2400; a
    // 1080 by 1440 screen gives 0.75, which the max below lifts to 1.
    const float excess = (screen[mAxis] / screen[other]) / (reference[mAxis] / reference[other]);
    Layout::SetLength(*GetNode(), mAxis, reference[mAxis] * std::max(excess, 1.0f));
}

}  // namespace threefold
