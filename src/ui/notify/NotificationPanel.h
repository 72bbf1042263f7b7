#pragma once

#include "ui/GuardedWidget.h"
#include "ui/Sprite.h"

#include <QFrame>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;

// The notification panel: it fills the scene window while a notification is being set or has
// fired, and exists only then. Its two pictures are painted on its own surface, beneath its child
// controls.
class NotificationPanel final : public Guarded<QFrame> {
    Q_OBJECT

  public:
    NotificationPanel(QWidget *parent, const QString &noteDate);

    // What its four buttons do: 登録, OK, 日付変更 and 今日; and what a change of the hour or the
    // minute box does.
    struct Commands {
        std::function<void()> arm, acknowledge, pickNoteDate, noteToday, timeEdited;
    };
    void setCommands(Commands commands);

    void setClockText(const QString &text);
    // The walker's copy follows the scene's walker: its picture, at the panel's own height.
    void setWalker(const QImage &picture, int top);
    const Sprite &walkerCopy() const { return walkerCopy_; }
    const Sprite &grassField() const { return grassField_; }

    void setTime(const QString &hour, const QString &minute);
    QString hourText() const;
    QString minuteText() const;
    QString noteDate() const;
    void setNoteDate(const QString &date);
    // The "になりました" row with its OK, shown while a notification that fired waits.
    void showFiredRow(bool shown);
    bool firedRowShown() const;

  protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

  private:
    Sprite grassField_; // clipped by the panel
    Sprite walkerCopy_;
    QLabel *panelClock_ = nullptr;
    QLabel *noteDateLabel_ = nullptr;
    QComboBox *hourBox_ = nullptr;
    QComboBox *minuteBox_ = nullptr;
    QPushButton *armButton_ = nullptr;
    QFrame *firedRow_ = nullptr;
    QPushButton *okButton_ = nullptr;
    QPushButton *pickDateButton_ = nullptr;
    QPushButton *todayButton_ = nullptr;
};
