#pragma once

#include <QDateTime>

// Whether the tick that read `reading`, after a tick that read `previousReading` (invalid for the
// first tick), is the one to announce the ten-minute mark (0:00, 0:10, .. 23:50) it falls in.
//
// It is the first tick to read the mark's minute. Ticks do not come exactly on time, and one
// that comes late still announces a mark the tick before it had not reached, as long as it reads
// the mark's own minute: the words name only the hour and the minute, so they stay true through
// that minute, and a tick past it would speak a time the clock readout no longer shows. Where the
// tick before gives nothing to go by, because there was none or it read a later time (the clock
// has been put back), only a tick in second "00" announces: a start at 9:10:01 stays silent.
bool announcesTenMinuteMark(const QDateTime &previousReading, const QDateTime &reading);
