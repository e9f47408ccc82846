#pragma once

#include <array>
#include <vector>

#include "engine/canvas/Graphic.h"
#include "engine/render/DrawList.h"

namespace threefold {

class Sprite;

// Horizontal fills from the left, vertical from the bottom, radial clockwise from the top.
BOOST_DEFINE_ENUM_CLASS(FillMethod, None, Horizontal, Vertical, Radial)

// An image's triangles in its node's coordinates. Texture coordinates run from 0 to 1 across the sprite.
struct ImageMesh {
    std::vector<Vertex> Vertices;
    std::vector<int> Indices;

    void AddQuad(const Rect& rect, const Rect& uv);
};

// The four grid lines of a nine-slice on both axes, from the lower left.
struct SliceGrid {
    std::array<Vec2, 4> Points, Uvs;
};

// How a nine-slice's borders fit a rectangle that is too small for them.
enum class BorderFit {
    Together,  // one scale for both axes, which keeps corners round
    EachAxis,  // each axis shrinks its own two borders, and only when they do not fit
};

// A sprite, nine-sliced if it has a border, or a plain colour. A node without a size takes the sprite's.
//
// What looks like a surface (sliced, plain or stretched over its parent) catches the pointer. A free-standing picture
// does so only for a pointer handler that it is part of, so icons and glows never get in the way.
class Image : public Graphic {
    COMPONENT(Image, Graphic, mSprite, mSliced, mBorderScale, mFillCenter, mPreserveAspect, mFill, mFillAmount,
              mFillReverse, mBlend)

public:
    const Sprite* GetSprite() const { return mSprite; }
    void SetSprite(const Sprite* sprite) { mSprite = sprite; }
    FillMethod Fill() const { return mFill; }
    void SetFill(FillMethod method) { mFill = method; }
    float FillAmount() const { return mFillAmount; }
    // Clamped to 0..1; the result of dividing by zero counts as empty.
    void SetFillAmount(float amount) { mFillAmount = std::isnan(amount) ? 0 : Clamp01(amount); }
    void SetPreserveAspect(bool preserve) { mPreserveAspect = preserve; }
    void SetNativeSize();

    virtual void PopulateMesh(ImageMesh& mesh) const;

protected:
    void Awake() override;
    bool IsSliced() const;
    SliceGrid Grid(BorderFit fit = BorderFit::Together) const;
    // The grid's first columns and rows, column by column.
    void AddSlices(ImageMesh& mesh, const SliceGrid& grid, Vec2i count = {3, 3}) const;

private:
    void Paint(const Painter& painter, const Shade& shade) override;
    bool CatchesByDefault(Vec2 local) const override;
    Rect DrawnRect() const;
    void AddSector(ImageMesh& mesh) const;

    const Sprite* mSprite = nullptr;
    bool mSliced = true;
    float mBorderScale = 1;
    bool mFillCenter = true;
    bool mPreserveAspect = false;
    FillMethod mFill = FillMethod::None;
    float mFillAmount = 1;
    bool mFillReverse = false;
    Blend mBlend = Blend::Alpha;
    // Kept for its storage.
    ImageMesh mMesh;
};

}  // namespace threefold
