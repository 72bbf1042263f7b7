#include "ui/settings/SettingsWindow.h"

#include "core/settings/SettingsCodec.h"
#include "ui/FocusMarkStyle.h"
#include "ui/Fonts.h"
#include "ui/HandlerGuard.h"
#include "ui/WidgetLook.h"
#include "ui/WidgetMaking.h"
#include "ui/WindowStacking.h"
#include "ui/scene/SceneWindow.h"
#include "ui/settings/ColourSwatch.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QWindow>

namespace {

const QColor moneyGreen(192, 220, 192);
const QColor red(255, 0, 0);
const QColor navy(0, 0, 128);
const QColor green(0, 128, 0);
const QColor blue(0, 0, 255);
const QColor azure(0, 128, 255);
constexpr QSize clientSize(353, 163);

template <typename Box>
Box *option(QWidget *parent, const char *name, const QString &text, QRect geometry, bool checked) {
    auto *box = new Box(text, parent);
    box->setObjectName(name);
    box->setGeometry(geometry);
    box->setChecked(checked);
    return box;
}

} // namespace

SettingsWindow::SettingsWindow(SceneWindow &scene, SoundPlayer &player, const Clock &clock,
                               QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      scene_(scene), player_(player), clock_(clock) {
    setObjectName("settingsWindow");
    setWindowTitle(QStringLiteral("てくてくどけい設定画面"));
    setFont(tahoma(11));
    setFixedSize(clientSize);

    // Created bottom to top: later siblings lie over earlier ones.
    grassBackground =
        onScreenPictureLabel(this, "grassBackground", ":/settings/grass.png", {0, 0, 353, 455});
    grassBackground->setCursor(Qt::PointingHandCursor);
    walkerPicture =
        pictureLabel(this, "walkerPicture", ":/scene/walker_a_00.png", {287, 79, 32, 32});
    // A size smaller than the window's: the slanted name is wider than its box at 11 pixels.
    makerName = textLabel(this, "makerName", QStringLiteral("tontoko-lab"), {276, 110, 51, 13},
                          blue, tahoma(9, false, true));
    makerName->setAlignment(Qt::AlignCenter);
    createOptions();
    createTitleRow();
    createColourRow();
    createUsageExplanation();

    setTabOrders();
    applicationWatches_[0] =
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
            runGuarded([&] { focusChanged(old, now); });
        });
    applicationWatches_[1] =
        connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *window) {
            // Coming back from another window of ours counts as becoming active again; coming back
            // from a dialog of this window, or from another program, does not.
            if (window && window != windowHandle() && window->transientParent() != windowHandle()) {
                loadOnActivation_ = true;
            }
        });
}

SettingsWindow::~SettingsWindow() {
    // Closing the window in QWidget's destructor moves the focus: no handler of ours may run on
    // a window that is half gone, and the end of the program saves nothing.
    for (const QMetaObject::Connection &watch : applicationWatches_) {
        disconnect(watch);
    }
}

void SettingsWindow::createTitleRow() {
    titleRow = colourPanel(this, "titleRow", {8, 8, 337, 32}, moneyGreen);
    title = textLabel(titleRow, "title", QStringLiteral("設定"), {10, 6, 34, 19}, navy,
                      tahoma(16, true));
    version = textLabel(titleRow, "version", QStringLiteral("Ver4.01"), {210, 10, 38, 13}, green);
    // Not a fixed box: the label grows with its text.
    const int inkWidth = version->fontMetrics().boundingRect(version->text()).width();
    version->resize(std::max(version->width(), inkWidth), version->height());
    startBorder = colourPanel(titleRow, "startBorder", {48, 1, 149, 29}, red);
    startButton = handButton(titleRow, "startButton", QStringLiteral("START"), {50, 3, 145, 25});
    endButton = handButton(titleRow, "endButton", QStringLiteral("END"), {260, 3, 63, 25});
    for (QPushButton *command : {startButton, endButton}) {
        command->setFont(tahoma(16, true, true));
    }
    connect(startButton, &QPushButton::clicked, this, guarded([this] { start(); }));
    connect(endButton, &QPushButton::clicked, this, guarded([this] { end(); }));
}

void SettingsWindow::createColourRow() {
    colourRow = colourPanel(this, "colourRow", {8, 46, 241, 34}, moneyGreen);
    frameColourCaption =
        textLabel(colourRow, "frameColourCaption", QStringLiteral("額縁の色 : "), {17, 9, 56, 13});
    frameSwatch = new ColourSwatch(colourRow);
    frameSwatch->setObjectName("frameSwatch");
    frameSwatch->setGeometry(72, 9, 35, 16);
    frameSwatch->setColourValue(creamColourValue);
    frameSwatch->onClick = [this] { frameSwatchClicked(); };
    pickColourButton =
        handButton(colourRow, "pickColourButton", QStringLiteral("設定"), {106, 7, 39, 20});
    resetColourButton =
        handButton(colourRow, "resetColourButton", QStringLiteral("リセット"), {144, 7, 42, 20});
    connect(pickColourButton, &QPushButton::clicked, this, guarded([this] { pickFrameColour(); }));
    connect(resetColourButton, &QPushButton::clicked, this,
            guarded([this] { resetFrameColour(); }));
}

void SettingsWindow::createOptions() {
    optionsPanel = colourPanel(this, "optionsPanel", {8, 86, 241, 66}, moneyGreen);
    voiceBox =
        option<QCheckBox>(optionsPanel, "voiceBox", QStringLiteral("時間の音声出力を許可する"),
                          {17, 5, 153, 17}, true);
    hideClockBox =
        option<QCheckBox>(optionsPanel, "hideClockBox", QStringLiteral("デジタル時計は表示しない"),
                          {17, 25, 153, 17}, false);
    fixSeasonBox = option<QCheckBox>(optionsPanel, "fixSeasonBox",
                                     QStringLiteral("季節を固定して使う　---------"),
                                     {17, 45, 153, 17}, false);
    // Its dashes run up to the season buttons; drawn a third of a pixel closer per character,
    // the whole line stays inside the box.
    QFont tighter = fixSeasonBox->font();
    tighter.setLetterSpacing(QFont::AbsoluteSpacing, -0.35);
    fixSeasonBox->setFont(tighter);
    for (QCheckBox *box : {voiceBox, hideClockBox, fixSeasonBox}) {
        box->setCursor(Qt::PointingHandCursor);
    }
    seasonButtons = {
        option<QRadioButton>(optionsPanel, "springButton", QStringLiteral("春"), {175, 26, 32, 20},
                             true),
        option<QRadioButton>(optionsPanel, "summerButton", QStringLiteral("夏"), {206, 26, 32, 20},
                             false),
        option<QRadioButton>(optionsPanel, "autumnButton", QStringLiteral("秋"), {175, 45, 32, 20},
                             false),
        option<QRadioButton>(optionsPanel, "winterButton", QStringLiteral("冬"), {206, 45, 32, 20},
                             false),
    };
    auto *focusMark = new FocusMarkStyle;
    focusMark->setParent(this);
    for (QAbstractButton *option : std::initializer_list<QAbstractButton *>{
             voiceBox, hideClockBox, fixSeasonBox, seasonButtons[0], seasonButtons[1],
             seasonButtons[2], seasonButtons[3]}) {
        option->setStyle(focusMark);
    }
}

void SettingsWindow::createUsageExplanation() {
    usageExplanation = colourPanel(this, "usageExplanation", {0, 0, 353, 225}, toQColor(cream));
    usageTitle = textLabel(usageExplanation, "usageTitle", QStringLiteral("操作方法の説明"),
                           {18, 3, 109, 16}, azure, tahoma(13, true));
    confirmStartButton = handButton(usageExplanation, "confirmStartButton",
                                    QStringLiteral("確認して　ＳＴＡＲＴ"), {152, 1, 179, 19});
    connect(confirmStartButton, &QPushButton::clicked, this,
            guarded([this] { confirmAndStart(); }));
    // The long hints are set a pixel smaller: at 11 pixels they outgrow their boxes.
    menuHint = textLabel(usageExplanation, "menuHint",
                         QStringLiteral("※中央でマウスを右クリックするとメニューが表示されます。"),
                         {44, 22, 265, 13}, green, tahoma(10));
    usageLeftPicture = onScreenPictureLabel(usageExplanation, "usageLeftPicture",
                                            ":/settings/usage_left.png", {46, 37, 100, 100});
    usageRightPicture = onScreenPictureLabel(usageExplanation, "usageRightPicture",
                                             ":/settings/usage_right.png", {192, 37, 100, 100});
    leftArrow = textLabel(usageExplanation, "leftArrow", QStringLiteral("←"), {7, 74, 33, 40},
                          QColor(), tahoma(33));
    rightArrow = textLabel(usageExplanation, "rightArrow", QStringLiteral("→"), {298, 74, 33, 40},
                           QColor(), tahoma(33));
    leftHint = textLabel(usageExplanation, "leftHint", QStringLiteral("※マウスが左側に近づくと"),
                         {46, 137, 117, 13}, green, tahoma(10));
    leftHintEnd = textLabel(usageExplanation, "leftHintEnd", QStringLiteral("左側に動きます"),
                            {56, 150, 73, 13}, green);
    rightHint = textLabel(usageExplanation, "rightHint", QStringLiteral("※マウスが右側に近づくと"),
                          {192, 137, 117, 13}, green, tahoma(10));
    rightHintEnd = textLabel(usageExplanation, "rightHintEnd", QStringLiteral("右側に動きます"),
                             {208, 150, 73, 13}, green);
    usageExplanation->hide();
}

void SettingsWindow::setTabOrders() {
    const QList<QWidget *> order = {voiceBox,         hideClockBox,      fixSeasonBox,
                                    seasonButtons[0], seasonButtons[1],  seasonButtons[2],
                                    seasonButtons[3], startButton,       endButton,
                                    pickColourButton, resetColourButton, confirmStartButton};
    for (qsizetype i = 1; i < order.size(); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
}

bool SettingsWindow::voiceOn() const {
    return voiceBox->isChecked();
}
bool SettingsWindow::clockHidden() const {
    return hideClockBox->isChecked();
}
bool SettingsWindow::seasonFixed() const {
    return fixSeasonBox->isChecked();
}

int SettingsWindow::checkedSeason() const {
    int season = 0;
    for (int i = 0; i < 4; ++i) {
        if (seasonButtons[i]->isChecked()) {
            season = i + 1;
        }
    }
    return season;
}

void SettingsWindow::keepFixedSize() {
    if (size() != clientSize) {
        resize(clientSize);
    }
}

void SettingsWindow::activated() {
    loadSettings();
}

bool SettingsWindow::event(QEvent *event) {
    if (event->type() == QEvent::WindowActivate && loadOnActivation_) {
        loadOnActivation_ = false; // a failing load must not run again when its error box closes
        const bool first = !shownBefore_;
        shownBefore_ = true;
        if (first) {
            voiceBox->setFocus(Qt::ActiveWindowFocusReason);
        }
        QWidget::event(event);
        runGuarded([this] { activated(); });
        return true;
    }
    return QWidget::event(event);
}

void SettingsWindow::showEvent(QShowEvent *event) {
    if (!shownBefore_) {
        centreInWorkArea(*this);
    }
    loadOnActivation_ = true;
    QWidget::showEvent(event);
}

void SettingsWindow::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    keepFixedSize();
}

void SettingsWindow::closeEvent(QCloseEvent *event) {
    bool closes = false;
    runGuarded([this, &closes] { closes = closeWithScene(); });
    event->setAccepted(closes);
}

bool SettingsWindow::closeWithScene() {
    keepFixedSize();
    // The scene window's close saves; when that save fails, both windows stay open.
    return !scene_.isHidden() || scene_.close();
}

void SettingsWindow::start() {
    if (!usageConfirmed) {
        usageExplanation->show();
        confirmStartButton->setFocus();
        return;
    }
    usageExplanation->hide();
    startScene();
}

void SettingsWindow::confirmAndStart() {
    startScene();
    usageConfirmed = true;
    usageExplanation->hide();
}

void SettingsWindow::startScene() {
    scene_.armNotification();
    scene_.show();
    close();
}

void SettingsWindow::end() {
    close();
}

void SettingsWindow::pickFrameColour() {
    // Made at its first use: most runs never open it, and it is the heaviest thing the window
    // would otherwise build at start-up.
    if (!colourDialog) {
        colourDialog = new QColorDialog(this);
        colourDialog->setObjectName("colourDialog");
        colourDialog->setOption(QColorDialog::DontUseNativeDialog);
    }
    colourDialog->setCurrentColor(lastConfirmedColour_);
    if (colourDialog->exec() == QDialog::Accepted) {
        lastConfirmedColour_ = colourDialog->selectedColor();
        frameSwatch->setColourValue(colourValueOf(lastConfirmedColour_));
    }
}

void SettingsWindow::frameSwatchClicked() {
    pickFrameColour();
}

void SettingsWindow::resetFrameColour() {
    frameSwatch->setColourValue(creamColourValue);
}

bool SettingsWindow::savesWhenFocusLeaves(const QWidget *widget) const {
    const std::array<const QWidget *, 9> controls = {
        voiceBox,         hideClockBox,     fixSeasonBox,     seasonButtons[0], seasonButtons[1],
        seasonButtons[2], seasonButtons[3], pickColourButton, resetColourButton};
    return std::find(controls.begin(), controls.end(), widget) != controls.end();
}

void SettingsWindow::focusChanged(QWidget *old, QWidget *now) {
    if (old && now && now->window() == this && savesWhenFocusLeaves(old)) {
        saveSettings();
    }
}
