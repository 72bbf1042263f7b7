#pragma once

#include <QDate>
#include <QString>

// The date texts the windows show.

// "2024年5月3日": month and day without leading zeros.
QString dateLabel(const QDate &date);

// "2024/03/07": the date readout's form, with literal slashes.
QString dateReadoutText(const QDate &date);
