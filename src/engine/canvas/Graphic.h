#pragma once

#include <optional>

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"

namespace threefold {

class Button;

// Something coloured that fills its node's rectangle on a canvas. It takes on the pressed and the disabled look of
// the button that it is part of.
class Graphic : public Renderer {
    COMPONENT(Graphic, Component, mColor, mGrey, mRaycast)

public:
    const Color& GetColor() const { return mColor; }
    void SetColor(const Color& color) { mColor = color; }
    float Alpha() const { return mColor.A; }
    void SetAlpha(float alpha) { mColor.A = alpha; }

    void Draw(const Painter& painter) final;
    bool HitTest(Vec2 local) const final;

protected:
    struct Shade {
        bool IsGrey = false;
        float Brightness = 1;

        Color operator()(Color color) const;
    };

    virtual void Paint(const Painter& painter, const Shade& shade) = 0;
    virtual bool CatchesByDefault(Vec2 /*local*/) const { return false; }
    void OnEnable() override { FindButton(); }
    void OnParentChanged() override { FindButton(); }

private:
    void FindButton();

    Color mColor;
    bool mGrey = false;
    // Whether it catches the pointer, in place of what its class does by default.
    std::optional<bool> mRaycast;
    Ref<Button> mButton;
};

}  // namespace threefold
