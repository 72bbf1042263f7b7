#pragma once

#include <QString>

// The notification's states as the clock tick and the settings file know them.
inline const QString armedState = QStringLiteral("ON");
inline const QString firedState = QStringLiteral("ONN"); // fired, not yet acknowledged
inline const QString offState = QStringLiteral("OFF");

// The text a number box arms with: the plain number ("07" becomes "7"), or the default where
// the box is empty.
QString armedNumberText(const QString &boxText, const QString &emptyDefault);

// Whether the clock tick fires: exact comparisons of texts, and only while armed.
bool notificationFires(const QString &hourText, const QString &minuteText, const QString &armedHour,
                       const QString &armedMinute, const QString &state);
