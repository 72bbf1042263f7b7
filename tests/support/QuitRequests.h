#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <functional>

// How many times the action asks the application to quit. Qt hears such a request only while the
// application's event loop runs, so the action runs inside that loop; each request is counted and
// held back, and the loop ends once the action is done. Closing the last window is no request of
// ours: that rule stays off meanwhile, as the program keeps it off.
inline int quitRequestsDuring(const std::function<void()> &action) {
    class QuitCounter final : public QObject {
      public:
        int count = 0;

      protected:
        bool eventFilter(QObject *, QEvent *event) override {
            if (event->type() != QEvent::Quit) {
                return false;
            }
            ++count;
            return true;
        }
    } counter;
    const bool quitOnLastWindowClosed = QGuiApplication::quitOnLastWindowClosed();
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QCoreApplication::instance()->installEventFilter(&counter);
    QTimer::singleShot(0, &counter, [&action] {
        action();
        QCoreApplication::exit(0);
    });
    QCoreApplication::exec();
    QCoreApplication::instance()->removeEventFilter(&counter);
    QGuiApplication::setQuitOnLastWindowClosed(quitOnLastWindowClosed);
    return counter.count;
}
