#pragma once

#include "ui/HandlerGuard.h"

#include <QString>
#include <QStringList>

// The errors the guard reported, in order, in place of the error box: a box would wait for an OK
// that no one gives. Tests clear them before they act and look at them afterwards.
inline QStringList &reportedErrors() {
    static QStringList errors;
    return errors;
}

// From now on the guard's reports are kept in reportedErrors() instead of being shown.
inline void keepReportedErrors() {
    setErrorReporter([](const QString &message) { reportedErrors() << message; });
}
