#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <memory>

class NotificationPanel;
class Notification;
class QWidget;

// The notification panel inside the scene window: it shows the notification and hands the user's
// changes and its four buttons on. The panel's number boxes, texts and pictures are the costliest
// part of the window, and most days it never shows: it is made when it opens and dropped when it
// closes.
class NotificationPanelController {
  public:
    struct Hooks {
        // The hour or the minute box changed: both boxes' texts.
        std::function<void(const QString &hour, const QString &minute)> timeEdited;
        // 登録, OK, 日付変更 and 今日.
        std::function<void()> arm, acknowledge, pickNoteDate, noteToday;
    };

    NotificationPanelController(QWidget &scene, const Notification &notification);
    ~NotificationPanelController();

    void setHooks(Hooks hooks) { hooks_ = std::move(hooks); }

    NotificationPanel &show();
    void close();
    bool shown() const;
    // The notification changed: the panel, if there is one, shows it.
    void showNotification();
    // The panel stays while the wait lasts, even if it closes meanwhile: the click that began the
    // wait is still on one of its buttons. It goes once the wait is over if it closed.
    void keepWhile(const std::function<void()> &wait);

    void setClockText(const QString &text);
    // The walker's copy follows the scene's walker: its picture, at the panel's own height.
    void setWalker(const QImage &picture, int top);

  private:
    std::unique_ptr<NotificationPanel> makePanel();
    void handTimeOn();

    QWidget &scene_;
    const Notification &notification_;
    Hooks hooks_;
    std::unique_ptr<NotificationPanel> panel_;
    QString clockText_;
    QImage walkerPicture_;
    int walkerTop_ = 0;
    bool keeping_ = false;
    // While the panel shows the notification it was given, its boxes' changes are no edits.
    bool showing_ = false;
};
