#pragma once

#include "engine/canvas/Image.h"

namespace threefold {

// A nine-sliced bar that its fill cuts inside a border but squeezes inside the centre. It always fills from the left
// or the bottom.
class ExtendImage : public Image {
    COMPONENT(ExtendImage, Image, mSlicedClipMode)

public:
    void PopulateMesh(ImageMesh& mesh) const override;

private:
    bool mSlicedClipMode = true;
};

}  // namespace threefold
