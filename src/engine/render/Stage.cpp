/*
 * Turns the node trees into one flat list sorted from bottom to top, which serves both for drawing
 * and for finding what lies under the pointer. Walk does its work in its constructor: it lists the
 * views, visits the scene and then the persistent tree, and sorts what it gathered by rank. Draw
 * plays the items forwards into the draw list; HitsAt runs through them backwards.
 */
#include "engine/render/Stage.h"

#include <tuple>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Painter.h"
#include "engine/scene/World.h"

namespace threefold {
namespace {

struct View {
    const Camera* Source;
    Affine WorldToScreen;
};

struct Item {
    Renderer* Source;
    const Node* Owner;
    // The index of the view, the order, the group's depth, the place in the tree, and the order inside the group.
    std::tuple<int, int, float, int, int> Rank;
    float Alpha;
    std::optional<Rect> Clip;
    bool IsInterface;
};

// Gathers the renderers that are shown, or those under a pointer, from the bottom up.
class Walk {
public:
    explicit Walk(std::optional<Vec2> pointer) : mPointer(pointer) {
        for (const auto& camera : Camera::All()) Views.push_back({camera, camera->WorldToScreen()});
        // Screen canvases with no camera match this last view, so they lie above everything that a
        // camera shows.
        Views.push_back({nullptr, Affine()});
        Visit(World::Instance().Scene(), {}, 0);
        Visit(World::Instance().Persistent(), {}, 0);
        std::ranges::stable_sort(Items, {}, &Item::Rank);
    }

    std::vector<View> Views;
    std::vector<Item> Items;

private:
    // The state comes by value: what a node's components change in it reaches their subtree but
    // not the siblings.
    void Visit(const Node& node, DrawState state, int groupPlace) {
        const Node* outerGroup = state.Group;
        for (const auto& component : node.OwnedComponents())
            if (const Drawable* drawable = component->AsDrawable(); drawable && drawable->IsActiveAndEnabled())
                drawable->Prepare(state);
        // Cuts off the whole subtree: no child can become visible or catch the pointer again below
        // such a node.
        if (mPointer ? !state.CatchesPointer : state.Alpha <= 0) return;
        if (state.Group != outerGroup) groupPlace = ++mPlace;

        for (const auto& component : node.OwnedComponents()) {
            Drawable* drawable = component->AsDrawable();
            if (Renderer* renderer = drawable && drawable->IsActiveAndEnabled() ? drawable->AsRenderer() : nullptr)
                Add(*renderer, node, state, groupPlace);
        }
        for (const auto& child : node.OwnedChildren())
            if (child->ActiveSelf()) Visit(*child, state, groupPlace);
    }

    void Add(Renderer& renderer, const Node& node, const DrawState& state, int groupPlace) {
        const auto view = std::ranges::find_if(Views, [&](const View& candidate) {
            if (state.IsOnScreenCanvas) return candidate.Source == state.CanvasCamera;
            return candidate.Source && candidate.Source->CullingLayer() == node.Layer();
        });
        // A renderer that no view shows is left out.
        if (view == Views.end() || (mPointer && !IsHit(renderer, node, *view, state))) return;

        const int index = static_cast<int>(view - Views.begin());
        // Outside a group a renderer takes the next place in the tree. Renderers of one group
        // share its place, so SortingOrder decides among them: with orders 2 and 0 at place 5, the
        // second is drawn first. Equal ranks keep the order of the walk.
        const auto rank =
            state.Group
                ? std::tuple(index, state.Order, state.GroupDepth, groupPlace, renderer.SortingOrder())
                : std::tuple(index, renderer.OwnSortingOrder().value_or(state.Order), state.GroupDepth, ++mPlace, 0);
        Items.push_back({&renderer, &node, rank, state.Alpha, state.Clip,
                         state.IsOnScreenCanvas || node.Layer() == INTERFACE_LAYER});
    }

    bool IsHit(const Renderer& renderer, const Node& node, const View& view, const DrawState& state) const {
        if (state.Clip && !state.Clip->Contains(*mPointer)) return false;
        // The pointer goes back through view and node into local space. A transform without an
        // inverse, such as one with a zero scale, is not hit.
        const auto screenToLocal = (view.WorldToScreen * node.LocalToWorld()).Inverse();
        return screenToLocal && renderer.HitTest(*screenToLocal * *mPointer);
    }

    std::optional<Vec2> mPointer;
    int mPlace = 0;
};

}  // namespace

void Stage::Draw(DrawList& list) {
    const Walk walk(std::nullopt);
    const Rect screen{{}, Application::Current().ScreenSize()};
    // With no camera the only view is the last one, whose source is null.
    list.Background = walk.Views.front().Source ? walk.Views.front().Source->Background() : Color::Black();
    for (const Item& item : walk.Items) {
        const Rect visible = item.Clip ? item.Clip->Intersection(screen) : screen;
        if (visible.IsEmpty()) continue;
        // A clip that covers the whole screen counts as none.
        list.SetClip(visible == screen ? std::nullopt : std::optional(visible));
        const Affine& worldToScreen = walk.Views[std::get<0>(item.Rank)].WorldToScreen;
        Guarded(
            [&] { item.Source->Draw(Painter(list, worldToScreen, item.Owner->LocalToWorld(), item.Alpha, visible)); });
    }
    list.SetClip(std::nullopt);
}

std::vector<Hit> Stage::HitsAt(Vec2 screen) {
    const Walk walk(screen);
    std::vector<Hit> hits;
    for (auto item = walk.Items.rbegin(); item != walk.Items.rend(); ++item)
        hits.push_back({item->Source->GetNode(), item->IsInterface});
    return hits;
}

}  // namespace threefold
