#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace threefold {

inline constexpr int WORLD_LAYER = 0;
inline constexpr int INTERFACE_LAYER = 5;

// An object of the scene tree, in the world or on a canvas alike. It owns its children and its components.
//
// Y points up. Every node is also a rectangle, laid between two anchors of its parent's rectangle; a world object
// simply has no size. The node's position is that of its pivot.
class Node final : public Object {
public:
    // Without a parent the node goes to the top of the current scene.
    static Ref<Node> Create(std::string name, Node* parent = nullptr);
    ~Node() override;

    const std::string& Name() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }
    // The names from the top of the tree down, for messages.
    std::string Path() const;
    int Layer() const { return mLayer; }
    void SetLayer(int layer) { mLayer = layer; }

    bool ActiveSelf() const { return mActiveSelf; }
    bool ActiveInHierarchy() const { return mActiveInHierarchy; }
    // Runs the Awake, OnEnable and OnDisable hooks below it before it returns.
    void SetActive(bool active);

    // Takes effect at the end of the frame, or that many scaled seconds later. Calling it again does no harm.
    void Destroy(float delay = 0);
    // True from the frame in which it will go.
    bool IsDoomed() const { return mIsDoomed; }
    // Moves the node to the top of the tree that no scene load clears.
    void KeepAcrossScenes();

    // Empty at the top of the tree.
    Ref<Node> Parent() const;
    // The node becomes the last child. With `keepWorld` it stays where and as large as it is; without, it keeps its
    // anchored position, rotation and scale.
    void SetParent(Node* parent, bool keepWorld = true);
    bool IsWithin(const Node* ancestorOrSelf) const;
    int ChildCount() const { return static_cast<int>(mChildren.size()); }
    // Empty for an index out of range.
    Ref<Node> Child(int index) const;
    // A copy, safe to walk while the tree changes.
    std::vector<Ref<Node>> Children() const;
    // By a path such as "Content/Btn@Sure", inactive nodes included. ".." is the parent, "." or "" the node itself.
    Ref<Node> Find(std::string_view path) const;
    // The nearest node below, at any depth, from which the rest of the path leads on.
    Ref<Node> FindBelow(std::string_view path) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(mParent->ChildCount() - 1); }

    // On an active node the component's Awake and OnEnable run inside this call.
    template <class T>
    Ref<T> AddComponent() {
        return Attach(&MakeComponent<T>).template As<T>();
    }
    // By registered class name; empty for an unknown one.
    Ref<Component> AddComponent(std::string_view className);
    template <class T>
    Ref<T> GetComponent() const {
        for (const auto& component : mComponents)
            if (auto* match = dynamic_cast<T*>(component.get())) return match;
        return nullptr;
    }
    template <class T>
    Ref<T> GetOrAddComponent() {
        const auto existing = GetComponent<T>();
        return existing ? existing : AddComponent<T>();
    }
    template <class T>
    std::vector<Ref<T>> GetComponents() const {
        std::vector<Ref<T>> found;
        for (const auto& component : mComponents)
            if (auto* match = dynamic_cast<T*>(component.get())) found.emplace_back(match);
        return found;
    }
    // These three start at the node itself.
    template <class T>
    Ref<T> GetComponentInParent() const {
        for (const Node* node = this; node; node = node->mParent)
            if (auto match = node->GetComponent<T>()) return match;
        return nullptr;
    }
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const {
        if (auto match = GetComponent<T>()) return match;
        for (const auto& child : mChildren) {
            if (!includeInactive && !child->mActiveSelf) continue;
            if (auto match = child->GetComponentInChildren<T>(includeInactive)) return match;
        }
        return nullptr;
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const {
        auto found = GetComponents<T>();
        for (const auto& child : mChildren) {
            if (!includeInactive && !child->mActiveSelf) continue;
            for (auto& match : child->GetComponentsInChildren<T>(includeInactive)) found.push_back(std::move(match));
        }
        return found;
    }

    // In the world.
    Vec2 Position() const { return LocalToWorld().Origin; }
    void SetPosition(Vec2 position);
    // From the parent's pivot.
    Vec2 LocalPosition() const { return AnchorPoint() + mAnchoredPosition; }
    void SetLocalPosition(Vec2 position) { SetAnchoredPosition(position - AnchorPoint()); }
    Vec2 LocalScale() const { return mScale; }
    void SetLocalScale(Vec2 scale);
    void SetLocalScale(float scale) { SetLocalScale(Vec2(scale)); }
    Vec2 WorldScale() const;
    // Degrees, counter-clockwise, relative to the parent.
    float Rotation() const { return mRotation; }
    void SetRotation(float degrees);
    const Affine& LocalToWorld() const;
    Vec2 TransformPoint(Vec2 local) const { return LocalToWorld() * local; }
    // Zero under a scale of zero.
    Vec2 InverseTransformPoint(Vec2 world) const;

    Vec2 AnchorMin() const { return mAnchorMin; }
    Vec2 AnchorMax() const { return mAnchorMax; }
    void SetAnchors(Vec2 min, Vec2 max);
    Vec2 Pivot() const { return mPivot; }
    void SetPivot(Vec2 pivot);
    Vec2 AnchoredPosition() const { return mAnchoredPosition; }
    void SetAnchoredPosition(Vec2 position);
    // The size beyond the distance between the anchors; with both anchors in one place, simply the size.
    Vec2 SizeDelta() const { return mSizeDelta; }
    void SetSizeDelta(Vec2 sizeDelta);
    Vec2 Size() const { return mSize; }
    void SetSize(Vec2 size);
    // From the lower-left anchor to the lower-left corner, and from the upper-right anchor to the upper-right one.
    Vec2 OffsetMin() const { return mAnchoredPosition - mSizeDelta * mPivot; }
    Vec2 OffsetMax() const { return OffsetMin() + mSizeDelta; }
    void SetOffsets(Vec2 min, Vec2 max);
    // Fills the parent's rectangle.
    void Stretch();
    // Around the pivot, before rotation and scale.
    Rect LocalRect() const { return Rect::FromSize(-mSize * mPivot, mSize); }
    Rect WorldRect() const { return LocalToWorld().Bounds(LocalRect()); }

    // For engine code that walks the tree without changing it.
    const std::vector<std::unique_ptr<Node>>& OwnedChildren() const { return mChildren; }
    const std::vector<std::unique_ptr<Component>>& OwnedComponents() const { return mComponents; }

private:
    friend class Component;
    friend class Cloner;
    friend class TemplateBuilder;
    friend class World;
    friend Ref<Node> Instantiate(const Node* original, Node* parent);

    explicit Node(std::string name) : mName(std::move(name)) {}

    template <class T>
    static std::unique_ptr<Component> MakeComponent() {
        return std::make_unique<T>();
    }

    // What is dormant gets no hooks until RefreshActivity or the component's Refresh.
    Node& AddDormantChild(std::string name);
    Ref<Node> AddDormantCopy(const Node& original);
    Component& AddDormantComponent(Component::Factory factory);
    Ref<Component> Attach(Component::Factory factory);
    std::unique_ptr<Node> Detach();
    void RefreshActivity();
    void PropagateActivity(std::vector<Ref<Component>>& affected);
    Vec2 AnchorPoint() const;
    void RefreshRect();
    void Invalidate();
    void Notify(void (Component::*hook)());

    std::string mName;
    Node* mParent = nullptr;
    std::vector<std::unique_ptr<Node>> mChildren;
    std::vector<std::unique_ptr<Component>> mComponents;
    int mLayer = WORLD_LAYER;
    bool mActiveSelf = true;
    bool mActiveInHierarchy = false;
    bool mIsDoomed = false;

    Vec2 mAnchorMin{0.5f}, mAnchorMax{0.5f}, mPivot{0.5f};
    Vec2 mAnchoredPosition, mSizeDelta, mSize;
    Vec2 mScale{1};
    float mRotation = 0;
    mutable Affine mLocalToWorld;
    mutable bool mIsTransformStale = true;
};

// Copies a node, usually a template's prototype, with all below it. The copy has the original's described fields, and
// references among the copied nodes point into the copy. Its hooks run before this returns. Empty for no original.
Ref<Node> Instantiate(const Node* original, Node* parent = nullptr);

// The same for the node of a component; gives the component's copy.
template <std::derived_from<Component> T>
Ref<T> Instantiate(const Ref<T>& original, Node* parent = nullptr) {
    const Ref<Node> copy = original ? Instantiate(original->GetNode(), parent) : nullptr;
    return copy ? copy->template GetComponent<T>() : nullptr;
}

template <class T>
Ref<T> Component::GetComponent() const {
    return mNode ? mNode->GetComponent<T>() : nullptr;
}

}  // namespace threefold
