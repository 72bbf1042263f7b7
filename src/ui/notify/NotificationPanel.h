#pragma once

#include "ui/scene/Sprite.h"

#include <QFrame>

class QComboBox;
class QLabel;
class QPushButton;

// The notification panel: it fills the scene window while a notification is being set
// or has fired. Its two pictures are painted on its own surface, beneath its child controls.
class NotificationPanel final : public QFrame {
  public:
    explicit NotificationPanel(QWidget *parent);

    Sprite grassField; // the grass field, clipped by the panel
    Sprite walkerCopy; // the walker's copy; the scene tick gives it the walker's picture and Top
    QLabel *panelClock = nullptr; // the clock, written by the clock tick
    QLabel *makerName = nullptr;
    QFrame *bottomMask = nullptr, *rightMask = nullptr; // strips that mask the picture's far edges
    QPushButton *pickDateButton = nullptr; // "日付変更": pick the date from the calendar
    QPushButton *todayButton = nullptr;    // "今日"

    QFrame *editorRow = nullptr;     // the editor row
    QLabel *noteDateLabel = nullptr; // the date label
    QComboBox *hourBox = nullptr;    // the hour to notify at
    QLabel *hourUnit = nullptr;
    QComboBox *minuteBox = nullptr; // the minute to notify at
    QLabel *minuteUnit = nullptr, *notifySuffix = nullptr;
    QPushButton *armButton = nullptr; // "登録": arm
    QFrame *firedRow = nullptr; // the "になりました" row, shown once the notification fired
    QLabel *firedText = nullptr;
    QPushButton *okButton = nullptr; // "OK": acknowledge

  protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
};
