/*
 * Translates the notification's state to and from its saved text, and tidies what a number box
 * holds before it arms.
 */
#include "core/notify/NotificationRules.h"

namespace {

const QString offText = QStringLiteral("OFF");
const QString armedText = QStringLiteral("ON");
const QString firedText = QStringLiteral("ONN");

} // namespace

QString notificationStateText(NotificationState state) {
    switch (state) {
    case NotificationState::Armed:
        return armedText;
    case NotificationState::Fired:
        return firedText;
    case NotificationState::Off:
        // Off shares the final return, so a value outside the enum also gives "OFF".
        break;
    }
    return offText;
}

NotificationState notificationStateFromText(const QString &text) {
    if (text == armedText) {
        return NotificationState::Armed;
    }
    if (text == firedText) {
        return NotificationState::Fired;
    }
    return NotificationState::Off;
}

QString armedNumberText(const QString &boxText, const QString &emptyDefault) {
    const QString trimmed = boxText.trimmed();
    if (trimmed.isEmpty()) {
        return emptyDefault;
    }
    bool isNumber = false;
    const int number = trimmed.toInt(&isNumber);
    // Text that toInt rejects, a number too large for int included, is kept trimmed: " 7a " gives
    // "7a".
    return isNumber ? QString::number(number) : trimmed;
}
