/*
 * Loads a card's frame by skin and quality: "OfferCard" and 3 load "OfferCard_3".
 */
#include "ui/battle/cells/CellUtils.h"

#include "engine/canvas/Image.h"
#include "framework/helpers/BQUtils.h"

namespace threefold {

void CellUtils::ShowCardFrame(const Ref<Image>& frame, const std::string& skin, int quality) {
    if (frame) BQUtils::LoadRes(frame, Format("{0}_{1}", skin, quality));
}

}  // namespace threefold
