#pragma once

#include <optional>
#include <string>
#include <vector>

namespace threefold {

// The orders that went with this device from one user to another by a bind's choice: the player chose the other
// account, so the orders that the device held for the user that it left are that account's, and the back end moves
// them with the bind. A move is noted before its bind goes out and decided by the bind's answer, or, when that never
// comes, by the next sign-in, so that a stop before the answer reads it as the back end carried it out.
class OrderMoves {
public:
    // Before the bind that makes the choice.
    static void Expect(const std::vector<std::string>& orderIds, const std::string& from, const std::string& to);
    // A moved order is the account's that the device signed in as; a move towards another did not go through.
    static void SignedInAs(const std::string& userId);
    // The back end refused the bind, so it moved nothing: each order waiting on it stays the user's that it was held
    // for. A bind whose answer never came may have gone through, and its moves wait for the next sign-in.
    static void BindRefused();

    // The user whose the order is that was held for `userId`: itself unless it moved, and nothing while the bind that
    // would move it is unanswered.
    static std::optional<std::string> OwnerOf(const std::string& orderId, const std::string& userId);
};

}  // namespace threefold
