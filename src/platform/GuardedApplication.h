#pragma once

#include <QApplication>
#include <functional>

// The one guard for errors: an AppError thrown by any handler ends that handler and every handler
// that called it, is reported, and the event loop goes on.
class GuardedApplication final : public QApplication {
  public:
    using Reporter = std::function<void(const QString &message)>;

    GuardedApplication(int &argc, char **argv, Reporter reporter);

    bool notify(QObject *receiver, QEvent *event) override;

  private:
    Reporter reporter_;
};
