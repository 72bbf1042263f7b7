#pragma once

#include "ui/scene/Sprite.h"

#include <QFrame>

class QComboBox;
class QLabel;
class QPushButton;

// The notification panel `Panel5`: it fills the scene window while a notification is being set
// or has fired. Its two pictures are painted on its own surface, beneath its child controls.
class NotificationPanel final : public QFrame {
  public:
    explicit NotificationPanel(QWidget *parent);

    Sprite Image46; // the grass field, clipped by the panel
    Sprite Image45; // the walker's copy; the scene tick gives it the walker's picture and Top
    QLabel *Label6 = nullptr; // the clock, written by the clock tick
    QLabel *Label5 = nullptr;
    QFrame *Panel6 = nullptr, *Panel7 = nullptr; // strips that mask the picture's far edges
    QPushButton *Button6 = nullptr;              // "日付変更": pick the date from the calendar
    QPushButton *Button7 = nullptr;              // "今日"

    QFrame *Panel8 = nullptr;       // the editor row
    QLabel *Label7 = nullptr;       // the date label
    QLabel *Label9 = nullptr;       // the stored notification state, never shown
    QComboBox *ComboBox1 = nullptr; // the hour to notify at
    QLabel *Label1 = nullptr;
    QComboBox *ComboBox2 = nullptr; // the minute to notify at
    QLabel *Label2 = nullptr, *Label3 = nullptr;
    QPushButton *Button4 = nullptr; // "登録": arm
    QFrame *Panel9 = nullptr; // the "になりました" row, shown once the notification fired
    QLabel *Label4 = nullptr;
    QPushButton *Button5 = nullptr; // "OK": acknowledge

  protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
};
