/*
 * Turns Unix seconds into local day numbers and back, and finds the Monday of a week.
 */
#include "standin/server/Calendar.h"

#include <chrono>
#include <ctime>

namespace threefold::standin {

using namespace std::chrono;

std::int64_t SystemClock() {
    return system_clock::to_time_t(system_clock::now());
}

int Calendar::DayOf(std::int64_t time) {
    const std::time_t moment = time;
    std::tm local{};
    localtime_r(&moment, &local);
    // Counted from the local date, not from seconds, so a 23- or 25-hour day still adds one.
    const year_month_day date = year(local.tm_year + 1900) / (local.tm_mon + 1) / local.tm_mday;
    return static_cast<int>(sys_days(date).time_since_epoch().count());
}

std::int64_t Calendar::StartOf(int day) {
    // mktime carries the overflowing day of the month into the right date.
    std::tm local{.tm_mday = 1 + day, .tm_year = 70, .tm_isdst = -1};
    return std::mktime(&local);
}

int Calendar::WeekOf(int day) {
    // Weekdays differ by 0 to 6, never less: day 0, a Thursday, gives -3.
    return day - static_cast<int>((weekday(sys_days(days(day))) - Monday).count());
}

}  // namespace threefold::standin
