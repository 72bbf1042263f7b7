#include "ui/notify/NotificationPanelController.h"

#include "core/notify/Notification.h"
#include "ui/notify/NotificationPanel.h"

NotificationPanelController::NotificationPanelController(QWidget &scene,
                                                         const Notification &notification)
    : scene_(scene), notification_(notification) {}

NotificationPanelController::~NotificationPanelController() = default;

NotificationPanel &NotificationPanelController::show() {
    if (shown()) {
        return *panel_;
    }
    if (!panel_) {
        panel_ = makePanel();
    }
    showNotification();
    panel_->setWalker(walkerPicture_, walkerTop_);
    if (!clockText_.isEmpty()) {
        panel_->setClockText(clockText_);
    }
    panel_->show();
    return *panel_;
}

std::unique_ptr<NotificationPanel> NotificationPanelController::makePanel() {
    auto panel = std::make_unique<NotificationPanel>(&scene_, notification_.noteDate);
    panel->raise();
    // The panel keeps the pointer to itself: a press or a release on it must not drag the window,
    // save or open the menu, nor a movement over it hop the window, through the sprites beneath.
    panel->setAttribute(Qt::WA_NoMousePropagation);
    const auto run = [](const std::function<void()> &hook) {
        return [&hook] {
            if (hook) {
                hook();
            }
        };
    };
    panel->setCommands({run(hooks_.arm), run(hooks_.acknowledge), run(hooks_.pickNoteDate),
                        run(hooks_.noteToday), [this] { handTimeOn(); }});
    return panel;
}

void NotificationPanelController::handTimeOn() {
    if (!showing_ && hooks_.timeEdited) {
        hooks_.timeEdited(panel_->hourText(), panel_->minuteText());
    }
}

void NotificationPanelController::showNotification() {
    if (!panel_) {
        return;
    }
    showing_ = true;
    if (panel_->hourText() != notification_.hour || panel_->minuteText() != notification_.minute) {
        panel_->setTime(notification_.hour, notification_.minute);
    }
    if (panel_->noteDate() != notification_.noteDate) {
        panel_->setNoteDate(notification_.noteDate);
    }
    panel_->showFiredRow(notification_.firedRowShown);
    showing_ = false;
}

void NotificationPanelController::close() {
    if (shown()) {
        panel_->hide();
    }
    // Its own button may be what closes it: it goes once that click is over, and not while the
    // calendar that one of its buttons opened still waits.
    if (panel_ && !keeping_) {
        panel_.release()->deleteLater();
    }
}

bool NotificationPanelController::shown() const {
    return panel_ && !panel_->isHidden();
}

void NotificationPanelController::keepWhile(const std::function<void()> &wait) {
    keeping_ = true;
    wait();
    keeping_ = false;
    if (!shown()) {
        close();
    }
}

void NotificationPanelController::setClockText(const QString &text) {
    clockText_ = text;
    if (panel_) {
        panel_->setClockText(text);
    }
}

void NotificationPanelController::setWalker(const QImage &picture, int top) {
    walkerPicture_ = picture;
    walkerTop_ = top;
    if (panel_) {
        panel_->setWalker(picture, top);
    }
}
