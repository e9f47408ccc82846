/*
 * Cuts a nine-slice grid at the fill's end along one axis and adds just the slices up to the cut.
 * Other fill methods, unsliced images and a cleared m_SlicedClipMode use the base mesh.
 */
#include "framework/widgets/ExtendImage.h"

#include "engine/scene/ComponentClass.h"

namespace threefold::ExtendUI {

REGISTER_COMPONENT(ExtendImage)

void ExtendImage::PopulateMesh(ImageMesh& mesh) const {
    const bool isLinear = Fill() == FillMethod::Horizontal || Fill() == FillMethod::Vertical;
    if (!m_SlicedClipMode || !isLinear || !IsSliced()) return Image::PopulateMesh(mesh);

    const int axis = Fill() == FillMethod::Horizontal ? 0 : 1;
    SliceGrid grid = Grid(BorderFit::EachAxis);
    const float end = Lerp(grid.Points[0][axis], grid.Points[3][axis], FillAmount());
    // Finds the slice that holds the end: with points 0, 20, 80 and 100 and an end of 90, last
    // becomes 2.
    int last = 0;
    while (last < 2 && end >= grid.Points[last + 1][axis]) ++last;

    const float from = grid.Points[last][axis], to = std::exchange(grid.Points[last + 1][axis], end);
    // In a border the texture is cut in proportion, here at half; the centre keeps its full range
    // and is squeezed. A border of no width is skipped, as it would divide by zero.
    if (last != 1 && to > from) {
        grid.Uvs[last + 1][axis] = Lerp(grid.Uvs[last][axis], grid.Uvs[last + 1][axis], (end - from) / (to - from));
    }
    Vec2i count(3);
    count[axis] = last + 1;
    AddSlices(mesh, grid, count);
}

}  // namespace threefold::ExtendUI
