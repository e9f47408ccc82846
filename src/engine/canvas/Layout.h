#pragma once

#include <boost/describe/enum.hpp>

#include "engine/scene/Node.h"

namespace threefold {

// The sides on which a node takes the size of its content.
BOOST_DEFINE_ENUM_CLASS(Fit, None, Width, Height, Both)

inline bool Fits(Fit fit, int axis) {
    return fit == Fit::Both || fit == (axis == 0 ? Fit::Width : Fit::Height);
}

// Changes are only noted, and worked off together once a frame, before the end-of-frame steps.
class Layout {
public:
    static void MarkDirty(Node* node);
    // Lays out the node and all that is active below it now, so that their sizes can be read.
    static void ForceRebuild(Node* node);
    // Works off now what has been noted.
    static void Flush();

    // Leaves the other axis as it is.
    static void SetLength(Node& node, int axis, float length);
};

// A second base for a component that takes part in layout. Axis 0 (widths) is settled before axis 1 (heights).
class LayoutPart {
public:
    // The length that the content needs; negative for no opinion.
    virtual float PreferredLength(int /*axis*/) { return -1; }
    // From the leaves up: a node may set its own length.
    virtual void FitSelf(int /*axis*/) {}
    // From the root down.
    virtual void ArrangeChildren(int /*axis*/) {}

protected:
    ~LayoutPart() = default;
};

// Tells the layout group above how to treat this node, in place of simply taking its size.
class LayoutElement : public Component {
    COMPONENT(LayoutElement, Component, mIgnoreLayout, mPreferredSize, mFlexible)

public:
    bool IgnoreLayout() const { return mIgnoreLayout; }
    // Negative on an axis where the node's own size holds.
    Vec2 PreferredSize() const { return mPreferredSize; }
    // Its share of the room that is left over along a row or a column.
    float Flexible() const { return mFlexible; }

private:
    void OnEnable() override { Changed(); }
    void OnDisable() override { Changed(); }
    void Changed() { Layout::MarkDirty(GetNode()->Parent()); }

    bool mIgnoreLayout = false;
    Vec2 mPreferredSize{-1};
    float mFlexible = 0;
};

// Sizes its node to the text or the layout group on it, within limits. Without limits their own `fit` is enough.
class ContentFitter : public Component, public LayoutPart {
    COMPONENT(ContentFitter, Component, mFit, mMinSize, mMaxSize)

public:
    void FitSelf(int axis) override;

private:
    void OnEnable() override { Layout::MarkDirty(GetNode()); }
    void OnResized() override { Layout::MarkDirty(GetNode()); }

    Fit mFit = Fit::Height;
    Vec2 mMinSize;
    // 0 for no limit.
    Vec2 mMaxSize;
};

}  // namespace threefold
