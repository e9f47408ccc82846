#pragma once

#include "engine/canvas/Image.h"

namespace threefold::ExtendUI {

// A nine-sliced bar that its fill cuts inside a border but squeezes inside the centre. It always fills from the left
// or the bottom, and fits the borders of each axis on their own.
class ExtendImage : public Image {
    COMPONENT(ExtendImage, Image, m_SlicedClipMode)

public:
    void PopulateMesh(ImageMesh& mesh) const override;

private:
    bool m_SlicedClipMode = true;
};

}  // namespace threefold::ExtendUI
