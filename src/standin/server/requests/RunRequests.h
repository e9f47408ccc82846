#pragma once

#include "standin/server/Exchange.h"

// The requests of both kinds of run, one function a message: each takes the exchange of a logged-in player and the
// message, and returns the answer that the server sends. The routes call them so, and so can a test, without a
// connection.
namespace threefold::standin::RunRequests {

game::S2CWarGet GetRun(Exchange& exchange, const game::C2SWarGet& request);
game::S2CWarSet SetRun(Exchange& exchange, const game::C2SWarSet& request);
game::S2CWarFight StartLevel(Exchange& exchange, const game::C2SWarFight& request);
game::S2CWarCoin ChangeCoins(Exchange& exchange, const game::C2SWarCoin& request);
game::S2CWarSetMapLvl EndLevel(Exchange& exchange, const game::C2SWarSetMapLvl& request);
game::S2CChallengeSetLvl ReportStep(Exchange& exchange, const game::C2SChallengeSetLvl& request);

}  // namespace threefold::standin::RunRequests
