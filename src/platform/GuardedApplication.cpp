/*
 * Wraps Qt's event delivery so that an AppError leaving a handler goes to the reporter instead of
 * unwinding the event loop.
 */
#include "platform/GuardedApplication.h"

#include "platform/AppError.h"

GuardedApplication::GuardedApplication(int &argc, char **argv, Reporter reporter)
    : QApplication(argc, argv), reporter_(std::move(reporter)) {}

bool GuardedApplication::notify(QObject *receiver, QEvent *event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const AppError &error) {
        reporter_(error.message());
        // The event counts as handled although its handler was cut short.
        return true;
    }
}
