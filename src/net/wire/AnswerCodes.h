#pragma once

#include <cstdint>

// The numbers in the server's answers that the schema does not name.
namespace threefold {

inline constexpr std::uint32_t RESULT_COIN_LACK = 3;
// To a task's or a chest's claim, whatever PbResult calls this number.
inline constexpr int RESULT_REWARD_TAKEN = 2;

enum class EndlessStartResult { Started = 0, NoTicket = 3, Locked = 4, WeekOver = 5, Settling = 6 };

// PbQuestOne's state.
struct QuestState {
    static constexpr std::uint32_t IN_PROGRESS = 0, FINISHED = 1, TAKEN = 2;
};

// The bits of PbMailOne's Type2.
struct MailFlag {
    static constexpr std::uint32_t READ = 2, TAKEN = 4;
};

}  // namespace threefold
