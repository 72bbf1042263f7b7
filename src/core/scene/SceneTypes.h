#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

enum class Season { Spring = 1, Summer = 2, Autumn = 3, Winter = 4 };

enum class DayPhase { Day, Evening, Night };

inline constexpr std::array<DayPhase, 3> dayPhases = {DayPhase::Day, DayPhase::Evening,
                                                      DayPhase::Night};

// One of something for each time of day, looked up by the time of day.
template <typename T> struct PerPhase {
    std::array<T, 3> items{};
    T &operator[](DayPhase phase) { return items[static_cast<std::size_t>(phase)]; }
    const T &operator[](DayPhase phase) const { return items[static_cast<std::size_t>(phase)]; }
    friend bool operator==(const PerPhase &, const PerPhase &) = default;
};

Season seasonOfMonth(int month);
DayPhase dayPhaseOfHour(int hour);

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const Rgb &, const Rgb &) = default;
};

// The cream of the frames and panels, and the frame colour's default.
inline constexpr Rgb cream{255, 251, 240};

// A colour as the settings file stores it: red in the lowest byte, then green, then blue.
constexpr int colourValueOf(Rgb rgb) {
    return rgb.red | (rgb.green << 8) | (rgb.blue << 16);
}
