#pragma once

#include "core/scene/SceneStep.h"
#include "ui/OnDemand.h"
#include "ui/scene/SceneDamage.h"
#include "ui/scene/Sprite.h"

#include <QDateTime>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class Clock;
class LiveSettings;
class NotificationPanel;
class QAction;
class QFrame;
class QLineEdit;
class QMenu;
class QPushButton;
class QSystemTrayIcon;
class QTimer;
class TForm2;
class CalendarWindow;
struct VoiceHandOver;

// The scene window: the walker on his path, framed, with the digital clock below. Its member
// functions live in several files: creation and painting here, the two ticks, the pointer, the
// menu, and the notification operations in notify/.
class TForm1 final : public QWidget {
  public:
    TForm1(const Clock &clock, const LiveSettings &settings, QWidget *parent = nullptr);
    ~TForm1() override;

    // The settings window takes over the live settings once it exists.
    void setLiveSettings(const LiveSettings &settings) { settings_ = &settings; }
    // The talking clock's step, run last in each tick while the voice switch is on.
    void setVoiceStep(std::function<void(const VoiceHandOver &)> voiceStep);
    // The separator of the clock text; the user locale's by default.
    void setTimeSeparator(const QString &separator) { timeSeparator_ = separator; }

    // The ticks.
    void Timer1Timer();
    void Timer2Timer();

    // The pointer over the scene.
    void Image4MouseMove();
    void Image47MouseMove();
    void Image48MouseMove();
    void Image3MouseUp(Qt::MouseButton button, QPoint screenPoint);

    // The commands of the popup menu.
    void N13Click(); // translucent
    void N15Click(); // opaque
    void N2Click();  // to the top-left corner
    void N6Click();  // show the digital clock
    void N8Click();  // hide the digital clock
    void N9Click();  // the calendar
    void N12Click(); // open the notification panel
    void N3Click();  // the settings window
    void N1Click();  // end

    // The notification operations.
    void Button1Click(); // arm
    void Button5Click(); // acknowledge
    void Button6Click(); // pick the date from the calendar
    void Button7Click(); // today

    // The sprites in drawing order, for painting and pointer routing.
    const std::vector<Sprite> &sprites() const { return sprites_; }
    const Sprite *spriteAt(QPoint point) const;
    void paintScene(QPainter &painter) const;

    // Sprites, by their fixed names.
    Sprite *Image1, *Image2, *Image3;             // sky strips: day, evening, night
    Sprite *Image4, *Image5, *Image6;             // path pictures: day, evening, night
    std::array<Sprite *, 13> hourPicturesA{};     // Image10 .. Image22: hour 0 .. 12, frame A
    std::array<Sprite *, 13> hourPicturesB{};     // Image30 .. Image42: hour 0 .. 12, frame B
    Sprite *Image23, *Image24, *Image25;          // shadows: medium, short, long
    Sprite *Image44;                              // the walker
    Sprite *Image26, *Image27, *Image8, *Image9;  // moon A, B; sun A, B
    Sprite *Image7, *Image28, *Image29, *Image43; // airplane, crow A, B, UFO
    Sprite *Image47, *Image48;                    // edge hot zones: left, right

    QFrame *Panel1, *Panel2, *Panel3, *Panel4;
    QPushButton *Button1, *Button2, *Button3;
    QLineEdit *Edit1, *Edit2;
    OnDemand<NotificationPanel> Panel5;
    QMenu *PopupMenu1;
    QSystemTrayIcon *TrayIcon1;
    QTimer *Timer1, *Timer2;

    SceneCounters counters; // by, sora, ufo, karas: the scene's memory between ticks
    QString strFileName;
    QString strFilePath;

    // The notification: armed hour and minute, the stored date label, the state text, and the
    // place the window returns to when the panel closes. The place stays unset until the panel
    // has been opened or the notification has fired, so that arming keeps the saved place.
    QString tt1, tt2, dd1, arm1;
    std::optional<int> f1l, f1t;

    // Translucency: off at creation, and never off again once a command has set it.
    bool alphaBlend = false;
    int alphaBlendValue = 255;

    TForm2 *Form2 = nullptr;
    OnDemand<CalendarWindow> calendarWindow;

  protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

  private:
    void createSprites();
    void createPanels();
    void createReadouts();
    void createMenu();
    void connectStartButtons();
    void connectPanel(NotificationPanel &panel);
    void handleClicks(QPushButton *button, void (TForm1::*handler)());
    std::unique_ptr<NotificationPanel> makeNotificationPanel();
    static void keepPointer(QFrame &panel);
    void FormCreate();
    void FormClose();
    void applySceneOutput(const SceneOutput &out);
    void repaintChangedSprites();
    void setClientSize(int width, int height);
    void setClockColours(const Rgb &background, const Rgb &text);
    void fireNotification();
    void rememberPlace();
    void returnToRememberedPlace();
    void centreNowOrAtNextShowing();
    void applyTranslucency();
    void runMoveHandler(MoveHandler handler);

    const Clock &clock_;
    const LiveSettings *settings_;
    std::function<void(const VoiceHandOver &)> voiceStep_;
    // What the last scene tick read, also while the talking clock was off: the talking clock
    // announces a mark in the tick that passes it, and only if it is on in that tick.
    QDateTime previousTickReading_;
    QString timeSeparator_;
    std::vector<Sprite> sprites_;
    // The sprites as the last repaint asked for: a tick repaints only where they have changed.
    std::vector<SpriteTrace> painted_;
    // The sprite a button was pressed on: it has the pointer until the release.
    const Sprite *pressedSprite_ = nullptr;
    bool pressMovesWindow_ = false;
    bool centreAtNextShowing_ = false;
};
