#pragma once

#include <optional>
#include <span>
#include <vector>

#include <boost/describe/enum.hpp>

#include "engine/core/Color.h"
#include "engine/render/Atlas.h"

namespace threefold {

// Each change of blending costs a draw call.
BOOST_DEFINE_ENUM_CLASS(Blend, Alpha, Additive)

struct Vertex {
    Vec2 Position;
    Rgba Tint;
    Vec2 Uv;
};

Rgba ToRgba(const Color& color);

// One frame's triangles, in screen pixels from the lower left, merged into as few draw calls as their order allows.
class DrawList {
public:
    struct Batch {
        TextureId Texture;
        Blend Blending;
        std::optional<Rect> Clip;
        int FirstVertex, VertexCount, FirstIndex, IndexCount;
    };

    void Clear();
    // For what is added from now on.
    void SetClip(const std::optional<Rect>& clip) { mClip = clip; }
    // The indices count from the first of these vertices.
    void Add(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices,
             Blend blend = Blend::Alpha);
    // For moving what was just added into place.
    std::span<Vertex> LastVertices(std::size_t count);

    const std::vector<Batch>& Batches() const { return mBatches; }
    const std::vector<Vertex>& Vertices() const { return mVertices; }
    // Each batch's indices count from its first vertex.
    const std::vector<int>& Indices() const { return mIndices; }

    Color Background = Color::Black();

private:
    std::vector<Batch> mBatches;
    std::vector<Vertex> mVertices;
    std::vector<int> mIndices;
    std::optional<Rect> mClip;
};

}  // namespace threefold
