#pragma once

#include "ui/GuardedWidget.h"

#include <QLabel>
#include <QString>

// A picture label that holds its pixels only while it is on the screen. The settings and calendar
// windows spend most of a day hidden, and their meadows are the largest pictures of the program;
// decoding one again when its window comes back takes a few milliseconds.
class OnScreenPicture final : public Guarded<QLabel> {
  public:
    OnScreenPicture(const QString &resource, QWidget *parent);

  protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

  private:
    QString resource_;
};
