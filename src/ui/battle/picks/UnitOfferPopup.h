#pragma once

#include "ui/battle/picks/OfferPopup.h"

namespace threefold {

// What the two popups that offer units share.
class UnitOfferPopup : public OfferPopup {
public:
    void OnRefreshSorting(int newOrder) override;

protected:
    // One event for each of the units.
    void LogUnitInfo(SDKEventName event, const std::vector<int>& unitIDs) const;
};

}  // namespace threefold
