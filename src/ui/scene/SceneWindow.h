#pragma once

#include "ui/GuardedWidget.h"
#include "ui/notify/NotificationPanelController.h"
#include "ui/scene/SceneMenu.h"
#include "ui/scene/ScenePlacing.h"
#include "ui/scene/ScenePointer.h"
#include "ui/scene/SceneSurface.h"
#include "ui/scene/SceneTicks.h"

#include <QWidget>
#include <functional>
#include <optional>

class Clock;
struct ClockSettings;
struct VoiceHandOver;

// The scene window: the walker on his path, framed, with the digital clock below, and the
// notification panel inside it while a notification is being set or has fired. It draws from the
// clock's settings and hands the user's commands on; it knows no other window.
class SceneWindow final : public GuardedWidget {
  public:
    // What the window's commands ask of the rest of the program.
    struct Hooks {
        // The menu showed or hid the digital clock.
        std::function<void(bool hidden)> clockHiddenChosen;
        // A left click on the scene, and the close.
        std::function<void()> save;
        std::function<void()> openSettings;
        std::function<void()> openCalendar;
        // The clock reached the notification's minute.
        std::function<void()> notificationFired;
        // The talking clock's step, run last in each scene tick while the voice switch is on.
        std::function<void(const VoiceHandOver &)> voiceStep;
    };

    SceneWindow(const Clock &clock, const ClockSettings &settings,
                ScenePlacing placing = ScenePlacing::ByWindowManager, QWidget *parent = nullptr);
    ~SceneWindow() override;

    void setHooks(Hooks hooks) { hooks_ = std::move(hooks); }
    void setTimeSeparator(const QString &separator) { ticks_.setTimeSeparator(separator); }
    void setFrameColour(const QColor &colour) { surface_.setFrameColour(colour); }

    void sceneTick() { ticks_.sceneTick(); }
    void clockTick() { ticks_.clockTick(); }
    // What the pointer over the scene shows: the date in place of the clock.
    void showDateReadout() { pointer_.showDateReadout(); }

    // The commands of the menu that the scene and the tray icon share. Every command also acts
    // on the hidden window: its moves and sizes show when the window is next shown.
    void makeTranslucent();
    void makeOpaque();
    void moveToTopLeft();
    void showDigitalClock();
    void hideDigitalClock();
    void openCalendar();
    void openNotificationPanel();
    void openSettings();
    void quit();

    // The notification panel, and what the window does around it.
    NotificationPanelController &notificationPanel() { return panel_; }
    bool notificationPanelShown() const { return panel_.shown(); }
    void fireNotification();
    // 登録 and OK close the panel: the window takes the digital clock's size again.
    void closePanelAfterArming();
    void closePanelAfterOk();
    // The place the window had before the panel opened or the notification fired.
    void returnToRememberedPlace();
    // Where the clock is, also while the panel, centred, stands in for it: the place to keep.
    QPoint compactPlace() const;

    // What the scene shows, for painting, pointer routing and the tests.
    const std::vector<Sprite> &sprites() const { return surface_.sprites(); }
    const Sprite *spriteAt(QPoint point) const { return surface_.spriteAt(point); }
    const Readout &clockReadout() const { return surface_.clockReadout(); }
    const Readout &dateReadout() const { return surface_.dateReadout(); }
    static const std::array<QRect, 4> &framePieces() { return SceneSurface::framePieces(); }
    QColor frameColour() const { return surface_.frameColour(); }
    const SceneCounters &counters() const { return ticks_.counters(); }

    // For the window's parts: the ticks and the pointer.
    void showStep(const SceneOutput &out);
    void showTime(const QString &time);
    void speak(const VoiceHandOver &handOver);
    void popupMenu(QPoint screenPoint) { menu_.popup(screenPoint); }
    void save();

  protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override { pointer_.move(event); }
    void mousePressEvent(QMouseEvent *event) override { pointer_.press(event); }
    void mouseReleaseEvent(QMouseEvent *event) override { pointer_.release(event); }
    void enterEvent(QEnterEvent *event) override { pointer_.enter(event); }

  private:
    std::vector<SceneMenu::Item> menuItems();
    void setClientSize(int width, int height);
    // Back to the clock's size; with the digital clock hidden, to that height.
    void closePanel(int hiddenClockHeight);
    void rememberPlace();
    // Hands a scene that places itself to the window manager or takes it back; false where that
    // changes nothing.
    bool setManaged(bool managed);
    void centreNowOrAtNextShowing();

    Hooks hooks_;
    SceneSurface surface_;
    NotificationPanelController panel_;
    SceneMenu menu_;
    SceneTicks ticks_;
    ScenePointer pointer_;
    const ClockSettings &settings_;
    const ScenePlacing placing_;
    bool centreAtNextShowing_ = false;
    // The place the window returns to when the panel closes. It stays unset until the panel has
    // been opened or the notification has fired, so that arming keeps the saved place.
    std::optional<QPoint> placeBeforePanel_;
};
