#include "core/notify/NotificationRules.h"

QString armedNumberText(const QString &boxText, const QString &emptyDefault) {
    const QString trimmed = boxText.trimmed();
    if (trimmed.isEmpty()) {
        return emptyDefault;
    }
    bool isNumber = false;
    const int number = trimmed.toInt(&isNumber);
    return isNumber ? QString::number(number) : trimmed;
}

bool notificationFires(const QString &hourText, const QString &minuteText, const QString &armedHour,
                       const QString &armedMinute, const QString &state) {
    return hourText == armedHour && minuteText == armedMinute && state == armedState;
}
