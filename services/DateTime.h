#pragma once
// A local wall-clock date and time with microsecond resolution, from 01/01/0001 on: what the
// services store, compare and print. Conversions to and from the system clock follow the
// process's time zone.
#include <chrono>
#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace Vyn {

class DateTime {
public:
    using Duration = std::chrono::microseconds;

    static DateTime Now();
    static DateTime MinValue();
    static DateTime fromSystem(std::chrono::system_clock::time_point when);
    static DateTime fromUnixSeconds(double seconds);
    static DateTime fromParts(int year, unsigned month, unsigned day, int hour, int minute, int second);

    // Exactly "dd/MM/yyyy HH:mm:ss" with "/" and ":" as they stand; none for anything else.
    static std::optional<DateTime> parseDayMonthYear(std::string_view text);
    std::string toDayMonthYear() const;
    // The general date-and-time form: "MM/dd/yyyy HH:mm:ss".
    std::string ToString() const;

    DateTime AddSeconds(double seconds) const;
    friend Duration operator-(const DateTime& a, const DateTime& b) { return a.at_ - b.at_; }

    // Spelled out over the tick count: not every standard library gives time points a <=>.
    friend bool operator==(const DateTime&, const DateTime&) = default;
    friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) {
        return a.at_.time_since_epoch().count() <=> b.at_.time_since_epoch().count();
    }

private:
    using LocalTime = std::chrono::local_time<Duration>;
    explicit DateTime(LocalTime at) : at_(at) {}
    static DateTime fromUnixMicros(Duration micros);
    std::string format(bool dayFirst) const;

    LocalTime at_;
};

} // namespace Vyn
