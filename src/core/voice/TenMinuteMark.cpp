#include "core/voice/TenMinuteMark.h"

namespace {
constexpr qint64 secondsPerDay = 24 * 60 * 60;

// Whole seconds of the wall clock, the time the words speak: when the clock goes back an hour in
// autumn, the marks of that hour come round again. Whole, so that a clock nudged back by part of
// a second within second "00" does not read as put back and announce the mark again.
qint64 wallClockSecond(const QDateTime &reading) {
    return reading.date().toJulianDay() * secondsPerDay +
           reading.time().msecsSinceStartOfDay() / 1000;
}
} // namespace

bool announcesTenMinuteMark(const QDateTime &previousReading, const QDateTime &reading) {
    const QTime time = reading.time();
    if (!time.isValid() || time.minute() % 10 != 0) {
        return false;
    }
    const qint64 now = wallClockSecond(reading);
    const bool previousCounts =
        previousReading.isValid() && wallClockSecond(previousReading) <= now;
    if (!previousCounts) {
        return time.second() == 0;
    }
    const qint64 mark = now - time.second();
    return wallClockSecond(previousReading) < mark;
}
