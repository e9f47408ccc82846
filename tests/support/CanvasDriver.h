#pragma once

#include "engine/core/Format.h"
#include "engine/render/Camera.h"
#include "support/driver/Driver.h"

namespace threefold {

// An application that shows one screen canvas with these children, a canvas unit to a pixel.
class CanvasDriver : public Driver {
public:
    explicit CanvasDriver(const std::string& children) : Driver(FullSize()) {
        Root = Build(R"(<Canvas renderMode="ScreenSpaceOverlay" layer="5">)" + children + "</Canvas>");
        Step();
    }

    // From the middle of the screen, as the children's positions are.
    static Vec2 At(float x, float y) { return {540 + x, 960 + y}; }
    Rect RectOf(std::string_view path) const {
        const Rect rect = ScreenRectOf(*Get(path));
        return {glm::round(rect.Min - At(0, 0)), glm::round(rect.Max - At(0, 0))};
    }

    Ref<Node> Root;

private:
    static AppOptions FullSize() {
        AppOptions options;
        options.ScreenSize = {1080, 1920};
        return options;
    }
};

inline std::ostream& operator<<(std::ostream& out, const Rect& rect) {
    return out << "(" << rect.Min.x << ", " << rect.Min.y << ")-(" << rect.Max.x << ", " << rect.Max.y << ")";
}

inline constexpr auto At = &CanvasDriver::At;

}  // namespace threefold
