/*
 * Converts between clock readings, calendar parts and text, holding each value as a microsecond
 * count on the local calendar. Clock input is brought to microseconds and passes through
 * fromUnixMicros, which applies the process's time zone once; fromParts then builds the calendar
 * value. Text skips the zone step: parseDayMonthYear checks every field before it hands the
 * numbers to fromParts. Printing goes through format, which drops the fraction of a second, so a
 * value written as text and read back can be up to a second earlier.
 */
#include "services/DateTime.h"

#include <fmt/format.h>

#include <cmath>
#include <ctime>

namespace Vyn {

namespace {

using namespace std::chrono;

// Reads exactly `count` digits at `pos`.
std::optional<int> digitsAt(std::string_view text, std::size_t pos, std::size_t count) {
    int value = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        // No bounds check here: the caller must have made sure that pos + count lies within the
        // text. Signs and spaces count as failures.
        if (text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
        // "07" gives 0, then 0 * 10 + 7 = 7.
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

} // namespace

DateTime DateTime::fromParts(int year, unsigned month, unsigned day, int hour, int minute, int second) {
    // The date must already be a real one, as nothing is validated here. The time parts are added
    // as durations, so a second of 60 carries into the next minute.
    const local_days date{std::chrono::year(year) / std::chrono::month(month) / std::chrono::day(day)};
    return DateTime(LocalTime(duration_cast<Duration>(date.time_since_epoch()) + hours(hour) +
                              minutes(minute) + seconds(second)));
}

DateTime DateTime::MinValue() {
    return fromParts(1, 1, 1, 0, 0, 0);
}

DateTime DateTime::Now() {
    return fromSystem(system_clock::now());
}

DateTime DateTime::fromSystem(system_clock::time_point when) {
    return fromUnixMicros(duration_cast<Duration>(when.time_since_epoch()));
}

// In microseconds, not through the system clock: its nanoseconds end in the year 2262.
DateTime DateTime::fromUnixMicros(Duration micros) {
    // Floor, not truncation, keeps the remainder non-negative before 1970: -0.25 s splits into -1
    // s and +750000 microseconds.
    const auto whole = floor<seconds>(micros);
    const std::time_t t = static_cast<std::time_t>(whole.count());
    std::tm local{};
    localtime_r(&t, &local);
    // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
    const DateTime base =
        fromParts(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                  static_cast<unsigned>(local.tm_mday), local.tm_hour, local.tm_min, local.tm_sec);
    return DateTime(base.at_ + (micros - whole));
}

DateTime DateTime::fromUnixSeconds(double secondsSinceEpoch) {
    // Rounded to the nearest microsecond: 1.5 becomes 1500000.
    return fromUnixMicros(Duration(static_cast<long long>(std::llround(secondsSinceEpoch * 1e6))));
}

std::optional<DateTime> DateTime::parseDayMonthYear(std::string_view text) {
    // The length is tested first, which keeps every index below, here and in digitsAt, inside the
    // text.
    if (text.size() != 19 || text[2] != '/' || text[5] != '/' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':') {
        return std::nullopt;
    }
    const auto day = digitsAt(text, 0, 2);
    const auto month = digitsAt(text, 3, 2);
    const auto year = digitsAt(text, 6, 4);
    const auto hour = digitsAt(text, 11, 2);
    const auto minute = digitsAt(text, 14, 2);
    const auto second = digitsAt(text, 17, 2);
    // The empty results are ruled out before any value is dereferenced. Zero needs no test for the
    // time parts, since digitsAt cannot return a negative number.
    if (!day || !month || !year || !hour || !minute || !second || *year < 1 || *hour > 23 || *minute > 59 ||
        *second > 59) {
        return std::nullopt;
    }
    const year_month_day date{std::chrono::year(*year), std::chrono::month(unsigned(*month)),
                              std::chrono::day(unsigned(*day))};
    // Catches month and day ranges and month lengths: 29/02/2024 passes, 29/02/2023 does not.
    if (!date.ok()) {
        return std::nullopt;
    }
    return fromParts(*year, unsigned(*month), unsigned(*day), *hour, *minute, *second);
}

std::string DateTime::format(bool dayFirst) const {
    // Flooring to the day keeps the time of day non-negative for dates before 1970 too.
    const local_days date = floor<days>(at_);
    const year_month_day ymd{date};
    const hh_mm_ss time{floor<seconds>(at_ - date)};
    const unsigned first = dayFirst ? unsigned(ymd.day()) : unsigned(ymd.month());
    const unsigned second = dayFirst ? unsigned(ymd.month()) : unsigned(ymd.day());
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", first, second, int(ymd.year()),
                       time.hours().count(), time.minutes().count(), time.seconds().count());
}

std::string DateTime::toDayMonthYear() const {
    return format(true);
}

std::string DateTime::ToString() const {
    return format(false);
}

DateTime DateTime::AddSeconds(double secondsToAdd) const {
    // Moves the wall-clock reading itself; the time zone is not consulted, so a clock change in
    // between makes no difference.
    return DateTime(at_ + Duration(static_cast<long long>(std::llround(secondsToAdd * 1e6))));
}

} // namespace Vyn
