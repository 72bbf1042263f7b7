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

bool notificationFires(const QString &hourText, const QString &minuteText, const QString &tt1,
                       const QString &tt2, const QString &arm1) {
    return hourText == tt1 && minuteText == tt2 && arm1 == armedState;
}
