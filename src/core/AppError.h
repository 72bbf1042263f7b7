#pragma once

#include <QString>
#include <stdexcept>

// An error that ends the handler that raised it and every handler of ours that called it. The
// guard at the entry from Qt (ui/HandlerGuard.h) catches it and shows its message.
class AppError : public std::runtime_error {
  public:
    explicit AppError(const QString &message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString &message() const { return message_; }

  private:
    QString message_;
};
