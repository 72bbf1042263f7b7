#pragma once

#include "scene/Sprite.h"

#include <QFrame>

class QComboBox;
class QLabel;

// The notification panel `Panel5`: it grows over the whole scene window when a notification
// fires or is being set. Its pictures are painted on its own surface, under its child controls.
class NotificationPanel final : public QFrame {
  public:
    explicit NotificationPanel(QWidget *parent);

    Sprite Image45; // the walker's copy; the scene tick gives it the walker's picture and Top
    QFrame *Panel8 = nullptr;
    QLabel *Label7 = nullptr;       // the date label
    QLabel *Label9 = nullptr;       // the stored notification state, never shown
    QComboBox *ComboBox1 = nullptr; // the hour to notify at
    QComboBox *ComboBox2 = nullptr; // the minute to notify at

  protected:
    void paintEvent(QPaintEvent *event) override;
};
