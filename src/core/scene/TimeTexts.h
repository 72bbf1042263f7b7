#pragma once

#include <QDate>
#include <QString>
#include <QTime>

// The date and time texts the windows show and the settings file keeps.

enum class DateDigits {
    Plain,  // "2024年3月7日": month and day without leading zeros
    Padded, // "2024年03月07日": the default the settings load fills in for an empty line
};

// The date label: the year in four digits, "年", the month, "月", the day, "日".
QString dateLabel(const QDate &date, DateDigits digits = DateDigits::Plain);

// "2024/03/07": the date readout's form, with literal slashes.
QString dateReadoutText(const QDate &date);

// The clock text "h:n:ss", 9:05:07 reading "9:5:07", with the given time separator.
QString clockText(const QTime &time, const QString &separator);

// The hour and minute texts the notification compares with: "h" and "n", without leading zeros.
QString hourText(const QTime &time);
QString minuteText(const QTime &time);

// The time separator of a locale's time format such as "HH:mm" or "H.mm": the text between the
// hour and the minute; a colon where the format gives none.
QString timeSeparatorOf(const QString &timeFormat);
