#pragma once

#include <QDate>
#include <QString>
#include <QTime>

// The date and time texts the windows show, each formed from one reading of the clock.

// "2024年5月3日": month and day without leading zeros.
QString dateLabel(const QDate &date);

// "2024/03/07": the date readout's form, with literal slashes.
QString dateReadoutText(const QDate &date);

