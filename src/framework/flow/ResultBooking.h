#pragma once

#include "net/protocol/ProtocolUtils.h"

namespace threefold {

struct ShownResult;
struct UIDataResult;

// What the device books of a run's result, as the server paid it; the result screen shows what was booked.
class ResultBooking {
public:
    // A result that the server has just settled, as the screen will show it: its base, with a first pass doubled,
    // and the screen kept for a quit while it offers its doubling.
    static void BookResult(const UIDataResult& shown);
    // A double that the server has granted: what its answer paid.
    static void BookDouble(const ProtocolUtils::Settlement& paid);
    // A result whose report went out before a stop, as the server answered it when asked again: the balances are the
    // server's, and the result, paid already, is kept for a quit while it offers its doubling. What the screen shows.
    static ShownResult BookAskedAgain(const ShownResult& reported, const ProtocolUtils::Settlement& answer);
    // Keeps the settled result for a quit while it offers its doubling.
    static void KeepSettled(const ShownResult& settled);
};

}  // namespace threefold
