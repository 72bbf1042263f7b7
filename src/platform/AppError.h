#pragma once

#include <QString>
#include <stdexcept>

// An error that ends the handler that raised it and every handler that called it; the guard at
// the event dispatch shows its message in the standard error box and the program goes on.
class AppError : public std::runtime_error {
  public:
    explicit AppError(const QString &message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString &message() const { return message_; }

  private:
    QString message_;
};
