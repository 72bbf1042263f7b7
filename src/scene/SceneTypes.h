/*
 * Sorts months into seasons and hours into phases of the day, and defines a colour compared by its
 * components.
 */
#pragma once

#include <cstdint>

enum class Season { Spring = 1, Summer = 2, Autumn = 3, Winter = 4 };

enum class DayPhase { Day, Evening, Night };

Season seasonOfMonth(int month);
DayPhase dayPhaseOfHour(int hour);

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const Rgb &, const Rgb &) = default;
};
