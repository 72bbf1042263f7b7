/*
 * Builds the date texts with QString::arg, whose field width pads with zeros: March is 3 in the
 * label but 03 in the readout, and year 987 becomes 0987 in both.
 */
#include "scene/TimeTexts.h"

namespace {

QString twoDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}
QString fourDigits(int value) {
    return QStringLiteral("%1").arg(value, 4, 10, QLatin1Char('0'));
}

} // namespace

QString dateLabel(const QDate &date) {
    return QStringLiteral("%1年%2月%3日")
        .arg(fourDigits(date.year()))
        .arg(date.month())
        .arg(date.day());
}

QString dateReadoutText(const QDate &date) {
    return QStringLiteral("%1/%2/%3")
        .arg(fourDigits(date.year()), twoDigits(date.month()), twoDigits(date.day()));
}
