#pragma once

#include "core/notify/Notification.h"

#include <QString>

// The state's text on the last line of set.DATA: "OFF", "ON" or "ONN".
QString notificationStateText(NotificationState state);
// Only "ON" arms and only "ONN" is fired, to the letter; any other text, an empty or a damaged
// line, never fires, as "OFF" does.
NotificationState notificationStateFromText(const QString &text);

// The text a number box arms with: the plain number ("07" becomes "7"), or the default where
// the box is empty.
QString armedNumberText(const QString &boxText, const QString &emptyDefault);

