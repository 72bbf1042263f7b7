/*
 * Builds the date and time texts from Qt values, with padded setting the leading zeros, and finds
 * a locale's time separator by scanning its format string.
 */
#include "core/scene/TimeTexts.h"

namespace {

// The width is a minimum: 7 in two digits gives "07", while 11 in one digit stays "11".
QString padded(int value, int digits) {
    return QStringLiteral("%1").arg(value, digits, 10, QLatin1Char('0'));
}

} // namespace

QString dateLabel(const QDate &date, DateDigits digits) {
    const int width = digits == DateDigits::Padded ? 2 : 1;
    return QStringLiteral("%1年%2月%3日")
        .arg(padded(date.year(), 4), padded(date.month(), width), padded(date.day(), width));
}

QString dateReadoutText(const QDate &date) {
    return QStringLiteral("%1/%2/%3")
        .arg(padded(date.year(), 4), padded(date.month(), 2), padded(date.day(), 2));
}

QString clockText(const QTime &time, const QString &separator) {
    return hourText(time) + separator + minuteText(time) + separator + padded(time.second(), 2);
}

QString hourText(const QTime &time) {
    return QString::number(time.hour());
}

QString minuteText(const QTime &time) {
    return QString::number(time.minute());
}

QString timeSeparatorOf(const QString &timeFormat) {
    const qsizetype hour = timeFormat.indexOf(QLatin1Char('h'), 0, Qt::CaseInsensitive);
    if (hour < 0) {
        return QStringLiteral(":");
    }
    qsizetype start = hour;
    while (start < timeFormat.size() && timeFormat[start].toLower() == QLatin1Char('h')) {
        ++start;
    }
    // Lower case only, so a month's "M" is not taken for the minute. In "HH:mm" start is 2 and
    // minute 3, which leaves ":".
    const qsizetype minute = timeFormat.indexOf(QLatin1Char('m'), start);
    const QString between = timeFormat.mid(start, minute < 0 ? 0 : minute - start);
    return between.isEmpty() ? QStringLiteral(":") : between;
}
