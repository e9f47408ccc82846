#pragma once

#include <limits>
#include <string>

#include "engine/canvas/Align.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/Layout.h"
#include "engine/text/TextLayout.h"

namespace threefold {

// What becomes of a text too large for its rectangle. One that is still too large at its smallest is cut as well.
BOOST_DEFINE_ENUM_CLASS(TextOverflow, Shrink, Ellipsis, Visible)

// A text in its node's rectangle. A side of no length sets no limit. It lets the pointer through.
class Text : public Graphic, public LayoutPart {
    COMPONENT(Text, Graphic, mText, mFont, mFontSize, mMinFontSize, mAlign, mLineSpacing, mWrap, mOverflow, mLiteral,
              mFit, mOutline, mOutlineColor, mShadow, mShadowColor)

public:
    const std::string& GetText() const { return mText; }
    void SetText(std::string text) { Change(mText, std::move(text)); }
    // A literal text shows its tags instead of obeying them: for whatever a player wrote.
    void SetLiteral(bool literal) { Change(mLiteral, literal); }
    // A name from settings/Fonts.json; empty for the default font.
    void SetFont(std::string name) { Change(mFont, std::move(name)); }
    Font& GetFont() const;
    float FontSize() const { return mFontSize; }
    void SetFontSize(float size) { Change(mFontSize, size); }
    void SetAlign(Align align) { mAlign = align; }
    void SetWrap(bool wrap) { Change(mWrap, wrap); }
    void SetOverflow(TextOverflow overflow) { Change(mOverflow, overflow); }

    // Both hold at once and at the full font size: the width unwrapped, the height wrapped to the node's width. The
    // height of a text cut with an ellipsis can stop at a number of lines.
    float PreferredWidth() const;
    float PreferredHeight(int maxLines = std::numeric_limits<int>::max()) const;
    // After shrinking.
    float ShownFontSize() const { return Shown().FontSize; }
    const TextLayout& ShownLayout() const { return Shown().Lines; }
    // Whether a text that should be whole had to be cut.
    bool Overflows() const { return Shown().IsCut && mOverflow == TextOverflow::Shrink; }

    float PreferredLength(int axis) override { return axis == 0 ? PreferredWidth() : PreferredHeight(); }
    void FitSelf(int axis) override;

private:
    struct Setting {
        TextLayout Lines;
        float FontSize = 0;
        bool IsCut = false;
        Vec2 NodeSize;
    };

    template <class T>
    void Change(T& field, T value) {
        if (field == value) return;
        field = std::move(value);
        mShown.reset();
        RequestFit();
    }

    void OnEnable() override;
    void OnResized() override { RequestFit(); }
    void Paint(const Painter& painter, const Shade& shade) override;
    void RequestFit();
    float LineStep() const { return TextLayout::LINE_HEIGHT * mLineSpacing; }
    float WidthLimit() const;
    Setting Set(const std::vector<TextLayout::Character>& characters, float fontSize) const;
    const Setting& Shown() const;
    int RasterSize(float pixelSize);

    std::string mText, mFont;
    float mFontSize = 36;
    // 0 stands for a fixed share of the font size.
    float mMinFontSize = 0;
    Align mAlign = Align::Center;
    float mLineSpacing = 1;
    bool mWrap = true;
    TextOverflow mOverflow = TextOverflow::Shrink;
    bool mLiteral = false;
    Fit mFit = Fit::None;
    float mOutline = 0;
    Color mOutlineColor = Color::FromBytes(0x2B, 0x1B, 0x3D);
    Vec2 mShadow;
    // The outline's colour unless set.
    std::optional<Color> mShadowColor;

    mutable std::optional<Setting> mShown;
    float mLastPixelSize = 0;
    std::int64_t mLastFrame = -2;
};

}  // namespace threefold
