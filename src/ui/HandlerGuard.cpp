/*
 * Runs a handler and turns an AppError or standard exception into a message and a false result, so
 * the caller carries on.
 */
#include "ui/HandlerGuard.h"

#include "core/AppError.h"
#include "ui/ErrorBox.h"

#include <cstdio>

namespace {

ErrorReporter &reporter() {
    // A local static is set up on first use, whatever the initialisation order of other files.
    static ErrorReporter current = showErrorBox;
    return current;
}

void report(const QString &message, OnError onError) {
    // Swallow matches neither branch and stays silent.
    if (onError == OnError::Report) {
        reporter()(message);
    } else if (onError == OnError::Print) {
        std::fprintf(stderr, "tekuteku: %s\n", qPrintable(errorBoxText(message)));
    }
}

} // namespace

void setErrorReporter(ErrorReporter reporter) {
    ::reporter() = std::move(reporter);
}

bool runGuarded(const std::function<void()> &handler, OnError onError) {
    try {
        handler();
        return true;
    } catch (const AppError &error) {
        report(error.message(), onError);
    } catch (const std::exception &error) {
        report(QString::fromLocal8Bit(error.what()), onError);
    }
    return false;
}
