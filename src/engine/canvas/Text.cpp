#include "engine/canvas/Text.h"

#include <bit>

#include "engine/core/Time.h"
#include "engine/render/Painter.h"
#include "engine/scene/ComponentClass.h"
#include "engine/text/Font.h"
#include "engine/text/GlyphSet.h"

namespace threefold {

REGISTER_COMPONENT(Text)

namespace {

constexpr float SMALLEST_SHARE = 0.55f;
constexpr float SHRINK_STEP = 0.96f;
constexpr int LARGEST_RASTER = 256, SMALLEST_MOVING_RASTER = 16;

// Where a text's lines and characters go, in the node's coordinates.
struct Typesetter {
    const Painter& Surface;
    const TextLayout& Lines;
    Rect Box;
    Vec2 Alignment;
    float FontSize, LineStep;
    // Node units in one pixel of a glyph.
    float PixelLength;
    // Whether glyph pixels match the screen's, so that they can be laid exactly on them.
    bool Snaps;

    template <class ColorOf>
    void Draw(GlyphSet& glyphs, Vec2 offset, ColorOf colorOf) const {
        const float height =
            (static_cast<float>(Lines.Lines().size() - 1) * LineStep + TextLayout::LINE_HEIGHT) * FontSize;
        float baseline = Box.Min.y + (Box.Height() - height) * Alignment.y + height - TextLayout::BASELINE * FontSize;
        for (const TextLayout::Line& line : Lines.Lines()) {
            Vec2 origin(Box.Min.x + (Box.Width() - line.Width * FontSize) * Alignment.x, baseline);
            baseline -= LineStep * FontSize;
            if (!Surface.IsVisible({origin - FontSize, origin + Vec2(line.Width + 1, 1.5f) * FontSize})) continue;
            if (Snaps) {
                const Vec2 onScreen = Surface.ToScreen() * origin;
                origin += (glm::round(onScreen) - onScreen) * PixelLength;
            }
            for (const TextLayout::Character& character : line.Characters) {
                const GlyphSet::Glyph& glyph = glyphs[character.Code];
                if (glyph.Bounds.IsEmpty()) continue;
                // Rounded from the line's start, so that the letters of a moving text move together.
                Vec2 pen = (Vec2(character.X * FontSize, 0) + offset) / PixelLength;
                if (Snaps) pen = glm::round(pen);
                Surface.Quad(
                    {origin + (pen + glyph.Bounds.Min) * PixelLength, origin + (pen + glyph.Bounds.Max) * PixelLength},
                    glyph.Region, colorOf(character));
            }
        }
    }
};

}  // namespace

Font& Text::GetFont() const {
    return mFont.empty() ? Font::Default() : Font::Get(mFont);
}

void Text::OnEnable() {
    Graphic::OnEnable();
    RequestFit();
}

void Text::RequestFit() {
    if (mFit != Fit::None || GetComponent<ContentFitter>()) Layout::MarkDirty(GetNode());
}

void Text::FitSelf(int axis) {
    if (Fits(mFit, axis)) Layout::SetLength(*GetNode(), axis, PreferredLength(axis));
}

float Text::WidthLimit() const {
    const float width = GetNode()->Size().x;
    return width > 0 ? std::max(width - 2 * mOutline, 1.0f) : 0;
}

float Text::PreferredWidth() const {
    return mText.empty()
               ? 0
               : TextLayout(TextLayout::Parse(mText, !mLiteral), GetFont(), 0).Width() * mFontSize + 2 * mOutline;
}

float Text::PreferredHeight(int maxLines) const {
    const TextLayout layout(TextLayout::Parse(mText, !mLiteral), GetFont(), mWrap ? WidthLimit() / mFontSize : 0);
    const auto lines = std::min(std::ssize(layout.Lines()), static_cast<std::ptrdiff_t>(std::max(maxLines, 1)));
    if (layout.Lines().empty()) return 0;
    return (static_cast<float>(lines - 1) * LineStep() + TextLayout::LINE_HEIGHT) * mFontSize;
}

Text::Setting Text::Set(const std::vector<TextLayout::Character>& characters, float fontSize) const {
    const float width = WidthLimit() / fontSize;
    Setting setting{TextLayout(characters, GetFont(), mWrap ? width : 0), fontSize, false, GetNode()->Size()};
    if (mOverflow == TextOverflow::Visible) return setting;

    // The room above the first line and below the last is not needed.
    const float height = setting.NodeSize.y / fontSize;
    const int lines = height > 0 ? 1 + FloorToInt((height - 0.999f) / LineStep()) : std::numeric_limits<int>::max();
    setting.IsCut = setting.Lines.Truncate(GetFont(), std::max(lines, 1), width) || (lines < 1 && !characters.empty());
    return setting;
}

const Text::Setting& Text::Shown() const {
    if (mShown && mShown->NodeSize == GetNode()->Size()) return *mShown;
    const auto characters = TextLayout::Parse(mText, !mLiteral);
    mShown = Set(characters, std::max(mFontSize, 1.0f));
    if (mOverflow != TextOverflow::Shrink) return *mShown;

    // A word is broken only where it would not fit at any size, such as a long address in a paragraph.
    const float smallest = std::max(mMinFontSize > 0 ? mMinFontSize : mFontSize * SMALLEST_SHARE, 1.0f);
    std::optional<Setting> largestUncut;
    while (mShown->IsCut || mShown->Lines.SplitsWord()) {
        if (!mShown->IsCut && !largestUncut) largestUncut = mShown;
        if (mShown->FontSize <= smallest) return largestUncut ? *(mShown = largestUncut) : *mShown;
        mShown = Set(characters, std::max(std::floor(mShown->FontSize * SHRINK_STEP), smallest));
    }
    return *mShown;
}

// A text at rest is rasterised at its true size. One that grows or shrinks uses a few fixed sizes, or every frame of
// the animation would fill the atlas with glyphs of its own.
int Text::RasterSize(float pixelSize) {
    const bool wasJustDrawn = std::exchange(mLastFrame, Time::FrameCount()) == Time::FrameCount() - 1;
    const bool hasChanged = std::abs(std::exchange(mLastPixelSize, pixelSize) - pixelSize) > 0.001f;
    const int exact = std::clamp(RoundToInt(pixelSize), 1, LARGEST_RASTER);
    if (!wasJustDrawn || !hasChanged) return exact;
    return std::max(static_cast<int>(std::bit_ceil(static_cast<unsigned>(exact * 4 / 5))), SMALLEST_MOVING_RASTER);
}

void Text::Paint(const Painter& painter, const Shade& shade) {
    if (mText.empty()) return;
    const Setting& shown = Shown();
    const float pixelSize = shown.FontSize * painter.PixelScale();
    const int rasterSize = RasterSize(pixelSize);
    if (shown.Lines.Lines().empty() || pixelSize < 1) return;

    const Affine& toScreen = painter.ToScreen();
    const bool isUpright = toScreen.X.y == 0 && toScreen.Y.y > 0 && std::abs(toScreen.X.x - toScreen.Y.y) < 1e-4f;
    const bool snaps = isUpright && rasterSize == RoundToInt(pixelSize);
    Rect box = GetNode()->LocalRect();
    box = {box.Min + Vec2(mOutline, 0), box.Max - Vec2(mOutline, 0)};
    const Typesetter setter{painter,
                            shown.Lines,
                            box,
                            FractionOf(mAlign),
                            shown.FontSize,
                            LineStep(),
                            snaps ? 1 / painter.PixelScale() : shown.FontSize / static_cast<float>(rasterSize),
                            snaps};

    const float shrinkage = shown.FontSize / mFontSize;
    GlyphSet& letters = GlyphSet::Get(GetFont(), rasterSize, 0);
    GlyphSet& outlines = GlyphSet::Get(GetFont(), rasterSize, mOutline * static_cast<float>(rasterSize) / mFontSize);
    // Outlines overlap and lie under the letters, so they fade faster to keep a fading text from turning dark.
    const auto backing = [&](const Color& color) {
        return [tint = shade(color.WithAlpha(color.A * Alpha() * Alpha()))](const auto&) { return tint; };
    };
    if (mShadow != Vec2()) setter.Draw(outlines, mShadow * shrinkage, backing(mShadowColor.value_or(mOutlineColor)));
    if (mOutline > 0) setter.Draw(outlines, {}, backing(mOutlineColor));
    setter.Draw(letters, {}, [&](const TextLayout::Character& character) {
        return shade(character.Tint ? character.Tint->WithAlpha(character.Tint->A * Alpha()) : GetColor());
    });
}

}  // namespace threefold
