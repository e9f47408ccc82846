/*
 * Gathers triangles into batches that share texture, blending and clip.
 */
#include "engine/render/DrawList.h"

namespace threefold {

Rgba ToRgba(const Color& color) {
    const auto byte = [](float channel) { return static_cast<std::uint8_t>(Clamp01(channel) * 255 + 0.5f); };
    return {byte(color.R), byte(color.G), byte(color.B), byte(color.A)};
}

void DrawList::Clear() {
    mBatches.clear();
    mVertices.clear();
    mIndices.clear();
    mClip.reset();
}

void DrawList::Add(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices, Blend blend) {
    if (indices.empty()) return;
    // Only the last batch may grow; joining an earlier one would put these triangles beneath what
    // was added since.
    if (mBatches.empty() || mBatches.back().Texture != texture || mBatches.back().Blending != blend ||
        mBatches.back().Clip != mClip)
        mBatches.push_back(
            {texture, blend, mClip, static_cast<int>(mVertices.size()), 0, static_cast<int>(mIndices.size()), 0});

    Batch& batch = mBatches.back();
    mVertices.insert(mVertices.end(), vertices.begin(), vertices.end());
    // VertexCount must still exclude the new vertices here: after a first quad of 4, index 0
    // becomes 4.
    for (const int index : indices) mIndices.push_back(batch.VertexCount + index);
    batch.VertexCount += static_cast<int>(vertices.size());
    batch.IndexCount += static_cast<int>(indices.size());
}

std::span<Vertex> DrawList::LastVertices(std::size_t count) {
    // The span holds only until the next Add, which may move the vertices.
    return std::span(mVertices).last(count);
}

}  // namespace threefold
