/*
 * Checks once, on waking, whether the device counts as notched, and if so sets the node's top
 * offset. The model name is asked first, and the screen's shape decides where the name gives no
 * answer.
 */
#include "framework/services/XAdaptor.h"

#include "engine/app/Application.h"
#include "engine/core/Strings.h"
#include "engine/scene/ComponentClass.h"

namespace threefold {

REGISTER_COMPONENT(XAdaptor)

namespace {

constexpr float NOTCHED_ASPECT = 1.95f;

// Nothing for a model whose name does not tell.
std::optional<bool> HasNotchByModel(std::string_view model) {
    if (model.find("iPhone") == std::string_view::npos) return std::nullopt;
    const std::string numbers = Replace(model, "iPhone", "");
    const auto parts = Split(numbers, ',');
    if (parts.size() < 2) return std::nullopt;
    const auto family = ParseNumber<int>(parts[0]), variant = ParseNumber<int>(parts[1]);
    if (!family || !variant) return std::nullopt;
    if (*family == 12) return *variant != 8;
    // "iPhone10,3" gives true here, while "iPhone10,4" gives no answer and is left to the screen's
    // shape.
    if (*family > 10 || (*family == 10 && (*variant == 3 || *variant == 6))) return true;
    return std::nullopt;
}

}  // namespace

bool XAdaptor::IsIphoneX(std::string_view deviceModel, Vec2i screenSize) {
    const Vec2 size(screenSize);
    // A 1125 by 2436 screen has a ratio of about 2.17 and counts as notched; 1080 by 1920 has 1.78
    // and does not.
    return HasNotchByModel(deviceModel).value_or(size.y / size.x > NOTCHED_ASPECT);
}

void XAdaptor::Awake() {
    const Application& application = Application::Current();
    if (!IsIphoneX(application.DeviceModel(), application.ScreenSize())) return;
    const Ref<Node> node = GetNode();
    // Replaces the top offset instead of adding to it; the other three edges stay as they are.
    node->SetOffsets(node->OffsetMin(), {node->OffsetMax().x, -OffsetY});
}

}  // namespace threefold
