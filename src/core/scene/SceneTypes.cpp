/*
 * Sorts months and hours by closed ranges; whatever no range catches becomes Winter or Night.
 */
#include "core/scene/SceneTypes.h"

Season seasonOfMonth(int month) {
    if (month >= 3 && month <= 5) {
        return Season::Spring;
    }
    if (month >= 6 && month <= 8) {
        return Season::Summer;
    }
    if (month >= 9 && month <= 11) {
        return Season::Autumn;
    }
    return Season::Winter;
}

DayPhase dayPhaseOfHour(int hour) {
    if (hour >= 7 && hour <= 15) {
        return DayPhase::Day;
    }
    if (hour >= 16 && hour <= 18) {
        return DayPhase::Evening;
    }
    // Hours 19 to 23 and 0 to 6 end up here.
    return DayPhase::Night;
}
