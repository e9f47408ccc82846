#pragma once

#include <cstdint>
#include <functional>

namespace threefold::standin {

// Gives the time in Unix seconds.
using Clock = std::function<std::int64_t()>;

std::int64_t SystemClock();

// Days and weeks in local time, since the client counts down to local midnight. A day is its number since 1970.
class Calendar {
public:
    static int DayOf(std::int64_t time);
    static std::int64_t StartOf(int day);
    // The Monday of the day's week.
    static int WeekOf(int day);

    static constexpr int DAYS_PER_WEEK = 7;
};

}  // namespace threefold::standin
