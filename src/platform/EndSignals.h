#pragma once

#include <QObject>

// The signals with which a desktop ends its programs at logout, and a terminal at Ctrl+C or when
// it closes: SIGTERM, SIGHUP and SIGINT. While an object of this class lives, each of them is
// handed to the event loop as `received` instead of ending the process at once, so that the
// program can save before it ends; a signal handler itself may do next to nothing. One object at
// a time.
class EndSignals final : public QObject {
    Q_OBJECT

  public:
    explicit EndSignals(QObject *parent = nullptr);
    ~EndSignals() override;
    EndSignals(const EndSignals &) = delete;
    EndSignals &operator=(const EndSignals &) = delete;

  signals:
    void received(int signalNumber);

  private:
    void readPending();

    int readEnd_ = -1;
};

// Ends the process as the signal would have ended it had nobody caught it, so that whoever
// started the program sees it ended by that signal.
[[noreturn]] void endAsBy(int signalNumber);
