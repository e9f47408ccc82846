/*
 * Passes a new sorting order on to the unit avatars under the popup's node and logs one event for
 * each offered unit found in the card table, with its id, level and the change counter.
 */
#include "ui/battle/picks/UnitOfferPopup.h"

#include "data/tables/UnitTables.h"
#include "ui/battle/cells/UnitAvatarItem.h"

namespace threefold {

void UnitOfferPopup::OnRefreshSorting(int newOrder) {
    UnitAvatarItem::SortAllIn(*GetNode(), newOrder);
}

void UnitOfferPopup::LogUnitInfo(SDKEventName event, const std::vector<int>& unitIDs) const {
    for (const int id : unitIDs) {
        // 0 is an empty slot.
        if (const DataUnitCard* row = id > 0 ? TableUnitCard::Instance().GetData(id) : nullptr) {
            LogOffer(event, {{"Unit_Change_Time", mChangeTime}, {"Unit_ID", id}, {"Unit_Level", row->Level}});
        }
    }
}

}  // namespace threefold
