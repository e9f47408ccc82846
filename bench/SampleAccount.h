#pragma once

#include <boost/describe/enum.hpp>

namespace threefold {

class GameDriver;

enum class SampleAccount {
    New,     // Has the first hero at level 1 and no treasure.
    Earned,  // Has spent what the earlier chapters pay once, and two days of daily rewards for each.
    Grown    // Has spent the same and a month of daily rewards more, and has raised its treasures' stars.
};
BOOST_DESCRIBE_ENUM(SampleAccount, New, Earned, Grown)

// Leads a new player to the home screen with such an account. Its diamonds go into the server's own summons, two
// treasures for each hero; it raises the first hero and slots its rarest treasures.
void SignInAs(GameDriver& game, SampleAccount account, int passedChapters);

}  // namespace threefold
