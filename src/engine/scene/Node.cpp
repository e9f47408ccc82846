/*
 * Keeps the tree of nodes: ownership, layout against the parent's rectangle, world transforms,
 * activity and copying. Parents own their children, and the scene and persistent roots stay hidden
 * behind Parent, which gives null for a node directly below them. Sizes are pushed down by
 * RefreshRect at once, while world matrices are only marked stale and worked out when asked for.
 * New nodes and copies start dormant; RefreshActivity switches them on and runs the hooks once the
 * tree is in order.
 */
#include "engine/scene/Node.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/ComponentClass.h"
#include "engine/scene/World.h"

namespace threefold {
namespace {

float WorldRotation(const Node* node) {
    return node ? node->Rotation() + WorldRotation(node->Parent()) : 0;
}

}  // namespace

Ref<Node> Node::Create(std::string name, Node* parent) {
    const Ref<Node> node = &(parent ? *parent : World::Instance().Scene()).AddDormantChild(std::move(name));
    node->RefreshActivity();
    return node;
}

Node::~Node() {
    EndLifetime();
}

std::string Node::Path() const {
    return Parent() ? mParent->Path() + "/" + mName : mName;
}

void Node::SetActive(bool active) {
    if (mActiveSelf == active) return;
    mActiveSelf = active;
    RefreshActivity();
}

void Node::Destroy(float delay) {
    if (delay > 0) {
        World::Instance().Calls().Add({.Run = {this, [this] { Destroy(); }}, .Remaining = delay});
    } else if (!std::exchange(mIsDoomed, true)) {
        // Entered once, however often Destroy is called; the doomed flag also keeps the node out
        // of copies of its parent.
        World::Instance().mDoomedNodes.emplace_back(this);
    }
}

void Node::KeepAcrossScenes() {
    SetParent(&World::Instance().Persistent());
}

Ref<Node> Node::Parent() const {
    return mParent && mParent->mParent ? mParent : nullptr;
}

void Node::SetParent(Node* parent, bool keepWorld) {
    auto& world = World::Instance();
    // Without a parent the node goes to the top of the tree it is in, so a persistent node stays
    // persistent.
    if (!parent) parent = IsWithin(&world.Persistent()) ? &world.Persistent() : &world.Scene();
    if (parent->IsWithin(this)) return Log::Error("Cannot put {0} below itself", Path());
    if (parent == mParent) return;

    // Taken before the move, while they still follow from the old parent.
    const Vec2 position = Position(), scale = WorldScale(), size = mSize;
    const float rotation = WorldRotation(this);
    parent->mChildren.push_back(Detach());
    mParent = parent;
    Invalidate();
    if (keepWorld) {
        const Vec2 outer = parent->WorldScale();
        // World scale 2 below a parent of scale 4 becomes 0.5. Where the parent is scaled to zero
        // on an axis there is nothing to divide by, and the local scale stays.
        if (outer.x != 0 && outer.y != 0) mScale = scale / outer;
        mRotation = rotation - WorldRotation(parent);
        SetSize(size);
        SetPosition(position);
    }
    RefreshRect();
    Notify(&Component::OnParentChanged);
    // Last, so that hooks woken here find the new place and size; it also tells the new parent
    // about its children.
    RefreshActivity();
}

bool Node::IsWithin(const Node* ancestorOrSelf) const {
    return this == ancestorOrSelf || (mParent && mParent->IsWithin(ancestorOrSelf));
}

Ref<Node> Node::Child(int index) const {
    return index >= 0 && index < ChildCount() ? mChildren[index].get() : nullptr;
}

std::vector<Ref<Node>> Node::Children() const {
    std::vector<Ref<Node>> children;
    children.reserve(mChildren.size());
    for (const auto& child : mChildren) children.emplace_back(child.get());
    return children;
}

Ref<Node> Node::Find(std::string_view path) const {
    if (path.empty()) return const_cast<Node*>(this);
    const auto name = path.substr(0, path.find('/'));
    // "Row/Icon" splits into "Row" and "Icon". For the last part, min keeps the start inside the
    // string, as substr throws beyond its end.
    const auto rest = path.substr(std::min(name.size() + 1, path.size()));
    if (name == ".") return Find(rest);
    if (name == "..") return Parent() ? mParent->Find(rest) : nullptr;
    for (const auto& child : mChildren) {
        if (child->mName != name) continue;
        // Siblings may share a name, so the search goes on to the next one if the rest of the path
        // fails here.
        if (auto found = child->Find(rest)) return found;
    }
    return nullptr;
}

Ref<Node> Node::FindBelow(std::string_view path) const {
    // Breadth first: the match that starts nearest to this node wins, and ties go to the order of
    // the children.
    std::vector<const Node*> queue{this};
    for (std::size_t next = 0; next < queue.size(); ++next) {
        if (auto found = queue[next]->Find(path)) return found;
        for (const auto& child : queue[next]->mChildren) queue.push_back(child.get());
    }
    return nullptr;
}

int Node::SiblingIndex() const {
    const auto& siblings = mParent->mChildren;
    return static_cast<int>(std::ranges::find(siblings, this, &std::unique_ptr<Node>::get) - siblings.begin());
}

void Node::SetSiblingIndex(int index) {
    auto& siblings = mParent->mChildren;
    const auto from = siblings.begin() + SiblingIndex();
    const auto to = siblings.begin() + std::clamp(index, 0, mParent->ChildCount() - 1);
    if (from == to) return;
    // A rotation moves one node and keeps the order of the rest: taking the first of A, B, C, D to
    // index 2 gives B, C, A, D.
    if (from < to)
        std::rotate(from, from + 1, to + 1);
    else
        std::rotate(to, from, from + 1);
    mParent->Notify(&Component::OnChildrenChanged);
}

Ref<Component> Node::AddComponent(std::string_view className) {
    const auto* componentClass = ComponentClass::Find(className);
    return componentClass ? Attach(componentClass->Create) : nullptr;
}

void Node::SetPosition(Vec2 position) {
    SetLocalPosition(mParent->InverseTransformPoint(position));
}

void Node::SetLocalScale(Vec2 scale) {
    mScale = scale;
    Invalidate();
}

Vec2 Node::WorldScale() const {
    return mParent ? mParent->WorldScale() * mScale : mScale;
}

void Node::SetRotation(float degrees) {
    mRotation = degrees;
    Invalidate();
}

const Affine& Node::LocalToWorld() const {
    // A root keeps its own matrix. For the rest the parent is asked first, which refreshes a whole
    // stale chain from the top.
    if (std::exchange(mIsTransformStale, false) && mParent)
        mLocalToWorld = mParent->LocalToWorld() * Affine::From(LocalPosition(), mRotation, mScale);
    return mLocalToWorld;
}

Vec2 Node::InverseTransformPoint(Vec2 world) const {
    const auto inverse = LocalToWorld().Inverse();
    return inverse ? *inverse * world : Vec2();
}

void Node::SetAnchors(Vec2 min, Vec2 max) {
    mAnchorMin = min;
    mAnchorMax = max;
    RefreshRect();
}

void Node::SetPivot(Vec2 pivot) {
    mPivot = pivot;
    Invalidate();
}

void Node::SetAnchoredPosition(Vec2 position) {
    if (std::exchange(mAnchoredPosition, position) != position) Invalidate();
}

void Node::SetSizeDelta(Vec2 sizeDelta) {
    if (std::exchange(mSizeDelta, sizeDelta) != sizeDelta) RefreshRect();
}

void Node::SetSize(Vec2 size) {
    // The reverse of the sum in RefreshRect: 150 wide in a parent of 200 with anchors 0 and 1
    // needs a delta of -50.
    mSizeDelta = size - mParent->mSize * (mAnchorMax - mAnchorMin);
    RefreshRect();
}

void Node::SetOffsets(Vec2 min, Vec2 max) {
    // With anchors at both edges, offsets 10 and -10 and pivot 0.5 give position 0 and delta -20:
    // a margin of 10 on either side.
    SetAnchoredPosition(min + (max - min) * mPivot);
    SetSizeDelta(max - min);
}

void Node::Stretch() {
    SetAnchors({0, 0}, {1, 1});
    SetOffsets({}, {});
}

Node& Node::AddDormantChild(std::string name) {
    Node& child = *mChildren.emplace_back(new Node(std::move(name)));
    child.mParent = this;
    child.mLayer = mLayer;
    return child;
}

Component& Node::AddDormantComponent(Component::Factory factory) {
    Component& component = *mComponents.emplace_back(factory());
    component.mNode = this;
    component.mFactory = factory;
    return component;
}

Ref<Component> Node::Attach(Component::Factory factory) {
    const Ref<Component> component = &AddDormantComponent(factory);
    component->Refresh();
    return component;
}

std::unique_ptr<Node> Node::Detach() {
    const auto place = mParent->mChildren.begin() + SiblingIndex();
    // Moved out first, since erasing a full pointer would delete the node. mParent keeps the old
    // value until the caller replaces it.
    auto self = std::move(*place);
    mParent->mChildren.erase(place);
    mParent->Notify(&Component::OnChildrenChanged);
    return self;
}

// The flags of the whole subtree change first. Each component then catches up with whatever the flags say by its
// turn, so a hook may switch things back without confusing the rest.
void Node::RefreshActivity() {
    std::vector<Ref<Component>> affected;
    PropagateActivity(affected);
    mParent->Notify(&Component::OnChildrenChanged);
    for (const auto& component : affected)
        if (component) component->Refresh();
}

void Node::PropagateActivity(std::vector<Ref<Component>>& affected) {
    const bool active = mActiveSelf && mParent->mActiveInHierarchy;
    // If this flag stays, so does everything below it: a node that is switched off itself shields
    // its subtree from its parent's changes.
    if (std::exchange(mActiveInHierarchy, active) == active) return;
    for (const auto& component : mComponents) {
        if (!active) component->StopRoutines();
        affected.emplace_back(component.get());
    }
    for (const auto& child : mChildren) child->PropagateActivity(affected);
}

Vec2 Node::AnchorPoint() const {
    return mParent ? mParent->LocalRect().At(mAnchorMin + (mAnchorMax - mAnchorMin) * mPivot) : Vec2();
}

void Node::RefreshRect() {
    // Even at an unchanged size the anchor point may have moved.
    Invalidate();
    const Vec2 size = mParent->mSize * (mAnchorMax - mAnchorMin) + mSizeDelta;
    if (std::exchange(mSize, size) == size) return;
    // Children settle before OnResized, so the hook sees them in their new sizes. The index,
    // unlike an iterator, survives hooks that add children.
    for (std::size_t i = 0; i < mChildren.size(); ++i) mChildren[i]->RefreshRect();
    Notify(&Component::OnResized);
    mParent->Notify(&Component::OnChildrenChanged);
}

void Node::Invalidate() {
    // Below a stale node everything is stale already.
    if (std::exchange(mIsTransformStale, true)) return;
    for (const auto& child : mChildren) child->Invalidate();
}

void Node::Notify(void (Component::*hook)()) {
    // By index, because a hook may add components while the loop runs.
    for (std::size_t i = 0; i < mComponents.size(); ++i)
        if (mComponents[i]->mIsRunning) Guarded([&] { (*mComponents[i].*hook)(); });
}

// Copies a tree in two passes. CopyTree makes the nodes and components and notes the pairs; only
// then are fields copied, so a reference can be turned to a twin made later than the one that
// holds it.
class Cloner {
public:
    Ref<Node> Clone(const Node& original, Node& parent) {
        // The copy joins its parent only when complete, in case the parent lies inside the original.
        auto copy = CopyTree(original, parent);
        for (const auto& [from, to] : mComponents) {
            const auto* componentClass = ComponentClass::Of(*from);
            if (componentClass) componentClass->CopyFields(*from, *to, mCopies);
        }
        const Ref<Node> node = parent.mChildren.emplace_back(std::move(copy)).get();
        node->RefreshRect();
        return node;
    }

private:
    std::unique_ptr<Node> CopyTree(const Node& original, Node& parent) {
        std::unique_ptr<Node> copy(new Node(original.mName));
        mCopies[&original] = copy.get();
        copy->mParent = &parent;
        copy->mLayer = original.mLayer;
        copy->mActiveSelf = original.mActiveSelf;
        copy->mAnchorMin = original.mAnchorMin;
        copy->mAnchorMax = original.mAnchorMax;
        copy->mPivot = original.mPivot;
        copy->mAnchoredPosition = original.mAnchoredPosition;
        copy->mSizeDelta = original.mSizeDelta;
        // Taken over so that RefreshRect can tell whether anything changed; at the same size it
        // leaves the children alone, whose copied sizes then still fit.
        copy->mSize = original.mSize;
        copy->mScale = original.mScale;
        copy->mRotation = original.mRotation;
        for (const auto& component : original.mComponents) {
            Component& twin = copy->AddDormantComponent(component->mFactory);
            mCopies[component.get()] = &twin;
            mComponents.emplace_back(component.get(), &twin);
        }
        for (const auto& child : original.mChildren)
            if (!child->mIsDoomed) copy->mChildren.push_back(CopyTree(*child, *copy));
        return copy;
    }

    CopyMap mCopies;
    std::vector<std::pair<const Component*, Component*>> mComponents;
};

Ref<Node> Node::AddDormantCopy(const Node& original) {
    return Cloner().Clone(original, *this);
}

Ref<Node> Instantiate(const Node* original, Node* parent) {
    if (!original) return nullptr;
    const Ref<Node> copy = (parent ? *parent : World::Instance().Scene()).AddDormantCopy(*original);
    // Hooks wait until here, when the whole tree stands with its fields filled.
    copy->RefreshActivity();
    return copy;
}

}  // namespace threefold
