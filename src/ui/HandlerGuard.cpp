#include "ui/HandlerGuard.h"

#include "core/AppError.h"
#include "ui/ErrorBox.h"

namespace {

ErrorReporter &reporter() {
    static ErrorReporter current = showErrorBox;
    return current;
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
        if (onError == OnError::Report) {
            reporter()(error.message());
        }
    } catch (const std::exception &error) {
        if (onError == OnError::Report) {
            reporter()(QString::fromLocal8Bit(error.what()));
        }
    }
    return false;
}
