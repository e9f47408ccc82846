#include "ui/battle/cells/CellUtils.h"

#include "engine/canvas/Image.h"
#include "framework/helpers/BQUtils.h"

namespace threefold {

void CellUtils::ShowOnlyChild(const Ref<Node>& container, int index) {
    for (int i = 0; container && i < container->ChildCount(); ++i) container->Child(i)->SetActive(i == index);
}

void CellUtils::ShowCardFrame(const Ref<Image>& frame, const std::string& skin, int quality) {
    if (frame) BQUtils::LoadRes(frame, Format("{0}_{1}", skin, quality));
}

}  // namespace threefold
