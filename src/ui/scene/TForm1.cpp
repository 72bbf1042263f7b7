#include "ui/scene/TForm1.h"

#include "core/Clock.h"
#include "core/scene/TimeTexts.h"
#include "core/settings/LiveSettings.h"
#include "core/voice/VoiceHandOver.h"
#include "platform/ExecutableFolder.h"
#include "ui/Fonts.h"
#include "ui/HandlerGuard.h"
#include "ui/WidgetLook.h"
#include "ui/WidgetMaking.h"
#include "ui/WindowStacking.h"
#include "ui/calendar/CalendarWindow.h"
#include "ui/notify/NotificationPanel.h"
#include "ui/scene/ScenePictures.h"
#include "ui/settings/TForm2.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWindow>
#include <utility>

namespace {

constexpr int spriteCount = 46;

QLineEdit *makeReadout(QWidget *parent, const char *name, const QColor &background,
                       const QColor &text) {
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setFrame(false);
    edit->setAlignment(Qt::AlignCenter);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setContextMenuPolicy(Qt::NoContextMenu);
    edit->setTextMargins(0, 0, 0, 0);
    edit->setFont(tahoma(12));
    setPaletteColour(edit, QPalette::Base, background);
    setPaletteColour(edit, QPalette::Text, text);
    return edit;
}

} // namespace

TForm1::TForm1(const Clock &clock, const LiveSettings &settings, QWidget *parent)
    : QWidget(parent), clock_(clock), settings_(&settings) {
    setObjectName("Form1");
    setWindowTitle(QString());
    setBackground(this, toQColor(cream));
    setFont(tahoma(11));
    setMouseTracking(true);

    createSprites();
    createPanels();
    createReadouts();
    Panel5 = OnDemand<NotificationPanel>([this] { return makeNotificationPanel(); });
    for (QFrame *panel : {Panel1, Panel2, Panel3, Panel4}) {
        keepPointer(*panel);
    }

    connectStartButtons();
    createMenu();
    TrayIcon1 = new QSystemTrayIcon(this);
    TrayIcon1->setObjectName("TrayIcon1");
    timeSeparator_ = timeSeparatorOf(QLocale::system().timeFormat(QLocale::ShortFormat));

    Timer1 = new QTimer(this);
    Timer1->setInterval(800);
    connect(Timer1, &QTimer::timeout, this, guarded([this] { Timer1Timer(); }));
    Timer2 = new QTimer(this);
    Timer2->setInterval(1000);
    // The clock tick keeps its own guard: a failure ends that tick without a word.
    connect(Timer2, &QTimer::timeout, this,
            [this] { runGuarded([this] { Timer2Timer(); }, OnError::Swallow); });

    FormCreate();
    painted_ = traceOf(sprites_);
    Timer1->start();
    Timer2->start();
}

TForm1::~TForm1() = default;

void TForm1::setVoiceStep(std::function<void(const VoiceHandOver &)> voiceStep) {
    voiceStep_ = std::move(voiceStep);
}

void TForm1::createSprites() {
    const ScenePictures &pictures = ScenePictures::instance();
    sprites_.reserve(spriteCount); // the named pointers below point into it: it never grows

    const auto addSized = [this](const char *name, const QImage &picture, QSize size, int left,
                                 int top, bool visible = true) {
        Sprite sprite;
        sprite.name = name;
        sprite.picture = picture;
        sprite.Width = size.width();
        sprite.Height = size.height();
        sprite.Left = left;
        sprite.Top = top;
        sprite.Visible = visible;
        sprites_.push_back(sprite);
        return &sprites_.back();
    };
    const auto add = [&addSized](const char *name, const QImage &picture, int left, int top,
                                 bool visible = true) {
        return addSized(name, picture, picture.size(), left, top, visible);
    };
    // The paths and skies get their pictures while their time of day is on the screen.
    const QSize pathSize = PhasePictures::pathSize();
    const QSize skySize = PhasePictures::skySize();
    const auto hovered = [](Sprite *sprite, Qt::CursorShape cursor) {
        sprite->cursor = cursor;
        sprite->onMove = MoveHandler::Image4MouseMove;
        sprite->onRelease = ReleaseHandler::Image3MouseUp;
    };

    // Until creation places them, the sprites that it moves lie where the stored layout had them.
    Image4 = addSized("Image4", QImage(), pathSize, 0, 0);
    Image5 = addSized("Image5", QImage(), pathSize, 0, 0);
    Image6 = addSized("Image6", QImage(), pathSize, 0, 0);
    Image1 = addSized("Image1", QImage(), skySize, 0, 0);
    Image2 = addSized("Image2", QImage(), skySize, 0, 0);
    static constexpr std::array<const char *, 13> namesA = {
        "Image10", "Image11", "Image12", "Image13", "Image14", "Image15", "Image16",
        "Image17", "Image18", "Image19", "Image20", "Image21", "Image22"};
    static constexpr std::array<const char *, 13> namesB = {
        "Image30", "Image31", "Image32", "Image33", "Image34", "Image35", "Image36",
        "Image37", "Image38", "Image39", "Image40", "Image41", "Image42"};
    for (int k = 0; k <= 12; ++k) {
        hourPicturesA[k] = add(namesA[k], pictures.walkerA[k], 8 + 38 * k, 240);
    }
    Image23 = add("Image23", pictures.shadowMedium, 16, 48, false);
    Image24 = add("Image24", pictures.shadowShort, 48, 48, false);
    Image25 = add("Image25", pictures.shadowLong, 176, 48, false);
    for (int k = 0; k <= 12; ++k) {
        const int hour = 12 - k;
        hourPicturesB[hour] = add(namesB[hour], pictures.walkerB[hour], 464 - 38 * k, 278);
    }
    Image44 = add("Image44", pictures.walkerA[0], 10, 15);
    Image3 = addSized("Image3", QImage(), skySize, 0, 0);
    Image26 = add("Image26", pictures.moonA, 0, 0);
    Image27 = add("Image27", pictures.moonB, 0, 0);
    Image8 = add("Image8", pictures.sunA, 0, 0);
    Image9 = add("Image9", pictures.sunB, 0, 0);
    Image7 = add("Image7", pictures.airplane, 0, 0);
    Image28 = add("Image28", pictures.crowA, 0, 0);
    Image29 = add("Image29", pictures.crowB, 0, 0);
    Image43 = add("Image43", pictures.ufo, 0, 0);
    Image47 = add("Image47", QImage(), 2, 193);
    Image48 = add("Image48", QImage(), 56, 193);
    for (Sprite *zone : {Image47, Image48}) {
        zone->Width = 16;
        zone->Height = 15;
    }
    Q_ASSERT(sprites_.size() == spriteCount);

    for (Sprite *sprite : {Image1, Image2, Image3, Image4, Image5, Image6, Image23}) {
        hovered(sprite, Qt::PointingHandCursor);
    }
    for (Sprite *sprite : {Image24, Image25}) {
        hovered(sprite, Qt::ArrowCursor);
    }
    Image44->cursor = Qt::PointingHandCursor;
    Image44->onRelease = ReleaseHandler::Image3MouseUp;
    Image47->onMove = MoveHandler::Image47MouseMove;
    Image48->onMove = MoveHandler::Image48MouseMove;
}

void TForm1::createPanels() {
    const auto panel = [this](const char *name, QRect geometry) {
        return colourPanel(this, name, geometry, toQColor(cream));
    };
    const auto startButton = [](QFrame *parent, const char *name) {
        return pushButton(parent, name, QStringLiteral("Start"), {19, 6, 47, 21});
    };
    // Panel1 and Panel2 keep a stored place until creation moves them.
    Panel2 = panel("Panel2", {0, 160, 90, 49});
    Panel1 = panel("Panel1", {200, 0, 82, 121});
    Panel4 = panel("Panel4", {-4, -2, 356, 5});
    Panel3 = panel("Panel3", {-1, 0, 4, 165});
    Button1 = startButton(Panel1, "Button1");
    Button2 = startButton(Panel4, "Button2");
    Button3 = startButton(Panel3, "Button3");
}

void TForm1::createReadouts() {
    Edit1 = makeReadout(this, "Edit1", QColor(0, 0, 128), QColor(192, 192, 192));
    Edit1->setText(QStringLiteral("12:55:51"));
    Edit2 = makeReadout(this, "Edit2", Qt::white, QColor(0, 0, 255));
    Edit2->setText(QStringLiteral("12:55:51"));
    Edit1->setGeometry(3, 71, 69, 15);
    Edit2->setGeometry(3, 71, 69, 15);
}

void TForm1::FormCreate() {
    Edit1->clear();

    for (Sprite *sky : {Image1, Image2, Image3}) {
        sky->Top = 2;
        sky->Left = 2;
    }
    for (Sprite *path : {Image4, Image5, Image6}) {
        path->Top = 20;
        path->Left = 2;
    }
    Image7->Top = -2;
    Image7->Left = 100;
    for (Sprite *disc : {Image8, Image9, Image26, Image27}) {
        disc->Top = -2;
        disc->Left = 0;
    }
    Image28->Top = 1;
    Image28->Left = 100;
    Image29->Top = -3;
    Image29->Left = 100;
    Image43->Top = -2;
    Image43->Left = 100;

    counters.sora = 0;
    counters.ufo = 100;
    counters.karas = 100;

    setClientSize(265, 163);

    Panel2->move(0, 72);
    Panel1->move(72, 0);

    Edit1->setGeometry(3, 71, 69, 15);
    Edit2->setGeometry(-200, 71, 69, 15);

    Image47->Width = 10;
    Image48->Width = 10;
    Image47->Left = 0;
    Image47->Top = 56;
    Image48->Left = 60;
    Image48->Top = 56;

    strFileName = executableFilePath();
    strFilePath = executableFolder();

    // No border and no taskbar entry of its own; it joins the always-on-top band when raised.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);

    TrayIcon1->setIcon(QIcon(QPixmap::fromImage(ScenePictures::instance().walkerA[0])));
    TrayIcon1->setToolTip(QStringLiteral("tikkel_2"));
    TrayIcon1->setContextMenu(PopupMenu1);
    // Shown once the event loop runs, just after the first window: finding the tray may mean
    // asking the session bus, or starting one, which would hold that window back.
    QTimer::singleShot(0, TrayIcon1, &QSystemTrayIcon::show);

    counters.by = 0;
}

// The panel stays hidden until a notification is set or fires, and its number boxes and texts
// are the costliest part of the window to make: it is made at its first use, which the first
// tick brings, after the first window is on the screen.
std::unique_ptr<NotificationPanel> TForm1::makeNotificationPanel() {
    auto panel = std::make_unique<NotificationPanel>(this);
    panel->raise();
    keepPointer(*panel);
    connectPanel(*panel);
    panel->move(0, 0);
    if (panel->Label7->text() == QStringLiteral("2022年  月  日")) {
        panel->Label7->setText(dateLabel(clock_.now().date()));
    }
    return panel;
}

void TForm1::keepPointer(QFrame &panel) {
    // The frames and the notification panel keep the pointer to themselves, as the original's
    // panel windows did: a press or a release on them must not drag the window, save or open the
    // menu, nor a movement over them hop the window, through the sprites beneath them.
    panel.setAttribute(Qt::WA_NoMousePropagation);
}

const Sprite *TForm1::spriteAt(QPoint point) const {
    for (auto sprite = sprites_.rbegin(); sprite != sprites_.rend(); ++sprite) {
        if (sprite->Visible && sprite->rect().contains(point)) {
            return &*sprite;
        }
    }
    return nullptr;
}

void TForm1::paintScene(QPainter &painter) const {
    for (const Sprite &sprite : sprites_) {
        if (sprite.Visible && !sprite.picture.isNull()) {
            painter.drawImage(sprite.Left, sprite.Top, sprite.picture);
        }
    }
}

void TForm1::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    paintScene(painter);
}

void TForm1::showEvent(QShowEvent *event) {
    // A centring asked for while hidden wins over the moves made since.
    if (std::exchange(centreAtNextShowing_, false)) {
        centreInWorkArea(*this);
    }
    QWidget::showEvent(event);
}

void TForm1::closeEvent(QCloseEvent *event) {
    // A failed save refuses the close: the program keeps running.
    const bool saved = runGuarded([this] { FormClose(); });
    event->setAccepted(saved);
    if (saved) {
        QCoreApplication::quit();
    }
}

void TForm1::FormClose() {
    if (Form2) {
        Form2->Button4Click();
    }
}
