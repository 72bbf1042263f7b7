#pragma once

#include <QDateTime>

// The one seam through which the program reads the local date and time, so that every part of
// it can run against any moment a test names.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

// Reads the system clock; the program therefore also follows a shifted system time.
class SystemClock final : public Clock {
  public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

// Stands still at the moment it was set to, until it is set again.
class FakeClock final : public Clock {
  public:
    explicit FakeClock(QDateTime moment = {}) : moment_(std::move(moment)) {}
    QDateTime now() const override { return moment_; }
    void set(const QDateTime &moment) { moment_ = moment; }

  private:
    QDateTime moment_;
};
