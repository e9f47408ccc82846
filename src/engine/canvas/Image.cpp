/*
 * Builds a sprite's or a plain colour's triangles afresh at each draw. PopulateMesh works in the
 * node's coordinates with texture coordinates from 0 to 1, and Paint then tints the vertices and
 * maps those coordinates into the sprite's region. Straight fills and nine-slices share one path:
 * Grid places four lines per axis, Crop pulls them into the filled span and AddSlices emits the
 * cells that still have an area. Radial fills go round the grid and build a fan.
 */
#include "engine/canvas/Image.h"

#include <numbers>

#include "engine/canvas/PointerEvents.h"
#include "engine/render/Painter.h"
#include "engine/scene/ComponentClass.h"

namespace threefold {

REGISTER_COMPONENT(Image)

namespace {

// A software renderer fills many times faster without a texture, which from this many pixels is worth a draw call.
constexpr float LARGE_FILL = 300 * 300;

// Takes the area in pixels as drawn: 200 by 400 is 80000 and uses the atlas, while 300 by 300
// reaches the limit and goes without a texture.
TextureRegion PlainFill(Vec2 pixels) {
    return pixels.x * pixels.y < LARGE_FILL ? Atlas::Instance().White() : TextureRegion{NO_TEXTURE};
}

// Moves the grid lines of one axis into a span, and their texture coordinates with them.
void Crop(SliceGrid& grid, int axis, float from, float to) {
    // The lines move one by one, but each new texture coordinate must be read off the old
    // positions, hence the copy.
    const SliceGrid whole = grid;
    for (int line = 0; line < 4; ++line) {
        const float at = std::clamp(whole.Points[line][axis], from, to);
        if (at == whole.Points[line][axis]) continue;
        // Finds the cell that holds the new place and skips cells without width. With lines at 0,
        // 0, 100, 100 and a crop to 0..25, the last two lines both land in the middle cell and get
        // the coordinate 0.25.
        int cell = 0;
        while (cell < 2 &&
               (whole.Points[cell + 1][axis] < at || whole.Points[cell + 1][axis] == whole.Points[cell][axis]))
            ++cell;
        // The last cell is taken even if it has no width, so the division needs a floor.
        const float length = std::max(whole.Points[cell + 1][axis] - whole.Points[cell][axis], 1e-6f);
        grid.Points[line][axis] = at;
        grid.Uvs[line][axis] =
            Lerp(whole.Uvs[cell][axis], whole.Uvs[cell + 1][axis], (at - whole.Points[cell][axis]) / length);
    }
}

}  // namespace

// The corners go lower left, upper left, upper right, lower right. Indices count from the vertices
// already there, so quads can be appended to a filled mesh. The colour stays empty until Paint.
void ImageMesh::AddQuad(const Rect& rect, const Rect& uv) {
    const int first = static_cast<int>(Vertices.size());
    for (const Vec2& corner : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)}) {
        Vertices.push_back({glm::mix(rect.Min, rect.Max, corner), {}, glm::mix(uv.Min, uv.Max, corner)});
    }
    for (const int corner : {0, 1, 2, 2, 3, 0}) Indices.push_back(first + corner);
}

// A zero size delta means "no size" only where the anchors coincide. Between separate anchors it
// means filling that span, which must not be overwritten.
void Image::Awake() {
    const Node& node = *GetNode();
    if (node.SizeDelta() == Vec2() && node.AnchorMin() == node.AnchorMax()) SetNativeSize();
}

void Image::SetNativeSize() {
    if (mSprite) GetNode()->SetSize(mSprite->Size());
}

bool Image::IsSliced() const {
    if (!mSprite || !mSliced || mFill == FillMethod::Radial) return false;
    const Insets& border = mSprite->Border();
    return border.Left + border.Top + border.Right + border.Bottom > 0;
}

// The smaller ratio wins, so the sprite fits inside: 50 by 50 in a node of 200 by 100 has the
// ratios 4 and 2 and is drawn at 100 by 100. The pivot stays at the origin and so decides how the
// spare room is split.
Rect Image::DrawnRect() const {
    const Rect rect = GetNode()->LocalRect();
    if (!mPreserveAspect || !mSprite) return rect;
    const Vec2 ratio = rect.Size() / mSprite->Size();
    const Vec2 size = mSprite->Size() * std::min(ratio.x, ratio.y);
    return Rect::FromSize(-size * GetNode()->Pivot(), size);
}

SliceGrid Image::Grid(BorderFit fit) const {
    const Rect rect = DrawnRect();
    // Doubled outer lines leave an area only in the middle cell, so an unsliced image passes
    // through the same cropping and quads as a sliced one.
    if (!IsSliced()) return {{rect.Min, rect.Min, rect.Max, rect.Max}, {Vec2(0), Vec2(0), Vec2(1), Vec2(1)}};

    const Insets& border = mSprite->Border();
    const Vec2 low(border.Left, border.Bottom), high(border.Right, border.Top), both = low + high;
    Vec2 scale(mBorderScale);
    // Borders first follow the drawn rectangle where it differs from the node's, then shrink if
    // needed: 20 + 20 units in a width of 30 give a scale of 0.75, so 15 each.
    if (fit == BorderFit::EachAxis) {
        const Vec2 element = GetNode()->LocalRect().Size();
        for (int axis : {0, 1}) {
            if (element[axis] != 0) scale[axis] *= rect.Size()[axis] / element[axis];
            const float sum = both[axis] * scale[axis];
            if (sum > rect.Size()[axis]) scale[axis] *= rect.Size()[axis] / sum;
        }
    } else {
        // The ends of a strip follow its thickness, and all shrink to fit.
        float together = mBorderScale;
        // An axis without borders sets the scale. A sprite 20 high with side borders of 10, drawn
        // 40 high, gets the factor 2 and borders of 20.
        for (int axis : {0, 1}) {
            if (both[axis] == 0) together *= rect.Size()[axis] / mSprite->Size()[axis];
        }
        // This comes after the strip's scale because it caps it: the same strip drawn only 30 wide
        // falls to 1.5, and its ends meet at 15 each.
        for (int axis : {0, 1}) {
            if (both[axis] > 0) together = std::min(together, rect.Size()[axis] / both[axis]);
        }
        scale = Vec2(together);
    }
    // Where the borders just meet, rounding could put the third line before the second; the
    // maximum keeps the lines in order.
    const Vec2 innerMin = rect.Min + low * scale;
    return {{rect.Min, innerMin, glm::max(innerMin, rect.Max - high * scale), rect.Max},
            {Vec2(0), low / mSprite->Size(), 1.0f - high / mSprite->Size(), Vec2(1)}};
}

// Each cell needs the line after it, so a count may not exceed 3 on either axis.
void Image::AddSlices(ImageMesh& mesh, const SliceGrid& grid, Vec2i count) const {
    for (int x = 0; x < count.x; ++x) {
        for (int y = 0; y < count.y; ++y) {
            const Rect cell{{grid.Points[x].x, grid.Points[y].y}, {grid.Points[x + 1].x, grid.Points[y + 1].y}};
            if (cell.IsEmpty() || (x == 1 && y == 1 && !mFillCenter)) continue;
            mesh.AddQuad(cell, {{grid.Uvs[x].x, grid.Uvs[y].y}, {grid.Uvs[x + 1].x, grid.Uvs[y + 1].y}});
        }
    }
}

void Image::AddSector(ImageMesh& mesh) const {
    const Rect rect = DrawnRect();
    const auto add = [&](Vec2 uv) { mesh.Vertices.push_back({rect.At(uv), {}, uv}); };
    // The centre must be vertex 0 of an empty mesh, since the triangles below use absolute
    // indices. A fill of 0.3 gives rim points at 0, 1/8, 2/8 and 0.3 of a turn, so three
    // triangles; a fill of 0 gives none.
    add(Vec2(0.5f));
    // In eighths of a turn, so that the fan passes through every corner.
    for (int eighth = 0; eighth <= CeilToInt(mFillAmount * 8); ++eighth) {
        const float angle = std::min(static_cast<float>(eighth) / 8, mFillAmount) * 2 * std::numbers::pi_v<float>;
        const Vec2 direction(mFillReverse ? -std::sin(angle) : std::sin(angle), std::cos(angle));
        // Dividing by the larger component pushes the point from the circle out to the square: an
        // eighth of a turn lands exactly on the corner (1, 1).
        add(0.5f + 0.5f * direction / std::max(std::abs(direction.x), std::abs(direction.y)));
        if (eighth > 0) mesh.Indices.insert(mesh.Indices.end(), {0, eighth, eighth + 1});
    }
}

void Image::PopulateMesh(ImageMesh& mesh) const {
    if (GetNode()->LocalRect().IsEmpty()) return;
    if (mFill == FillMethod::Radial) return AddSector(mesh);
    SliceGrid grid = Grid();
    if (mFill != FillMethod::None) {
        const int axis = mFill == FillMethod::Horizontal ? 0 : 1;
        // A quarter of a span from 0 to 200 keeps 0..50, or 150..200 in reverse.
        const float from = grid.Points[0][axis], to = grid.Points[3][axis];
        const float length = (to - from) * Clamp01(mFillAmount);
        Crop(grid, axis, mFillReverse ? to - length : from, mFillReverse ? to : from + length);
    }
    AddSlices(mesh, grid);
}

void Image::Paint(const Painter& painter, const Shade& shade) {
    // An icon that still waits for its sprite must not show as a white box.
    if ((!mSprite && GetColor() == Color::White()) || !painter.IsVisible(GetNode()->LocalRect())) return;
    mMesh.Vertices.clear();
    mMesh.Indices.clear();
    PopulateMesh(mMesh);
    if (mMesh.Indices.empty()) return;

    const auto look = shade.IsGrey ? Sprite::Look::Grey : Sprite::Look::Normal;
    // Without a sprite IsSliced is false, so the pixel count that PlainFill reads is present
    // whenever it is needed.
    const auto pixels = IsSliced() ? std::nullopt : std::optional(painter.PixelsCovered(DrawnRect()));
    const TextureRegion region = mSprite ? mSprite->Region(look, pixels) : PlainFill(*pixels);
    const Rgba tint = ToRgba(shade(GetColor()));
    for (Vertex& vertex : mMesh.Vertices) vertex = {vertex.Position, tint, region.UvAt(vertex.Uv)};
    painter.Mesh(region.Texture, mMesh.Vertices, mMesh.Indices, mBlend);
}

// Graphic::HitTest has already found the point inside the node's rectangle. A white image without
// a sprite does not count as plain, since it draws nothing.
bool Image::CatchesByDefault(Vec2 local) const {
    const Ref<Node> node = GetNode();
    const bool isPlain = !mSprite && GetColor() != Color::White();
    if (isPlain || IsSliced() || node->AnchorMax() - node->AnchorMin() == Vec2(1)) return true;
    // The search starts at the node itself, and the nearest node with a handler decides alone.
    // Parts of the picture that stick out of that node's rectangle do not catch, unless the
    // rectangle is empty and so sets no bounds.
    for (Ref<Node> owner = node; owner; owner = owner->Parent()) {
        const auto isHandler = [](const auto& component) { return dynamic_cast<PointerHandler*>(component.get()); };
        if (std::ranges::none_of(owner->OwnedComponents(), isHandler)) continue;
        return owner->LocalRect().IsEmpty() || owner->WorldRect().Contains(node->TransformPoint(local));
    }
    return false;
}

}  // namespace threefold
