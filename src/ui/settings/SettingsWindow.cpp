/*
 * Builds the settings window and turns what happens in it into calls on hooks_, each of which may
 * be unset. The constructor makes the controls first and connects the watches last, so the initial
 * states report no edit. Edits go out through reportEdit with a full set of options; showOptions
 * brings options in and silences reportEdit meanwhile. Showing the window, or coming back from
 * another window of the program, sets loadOnActivation_, which the next activation uses up before
 * calling its hook. A confirmed START and END both finish in close, where the closeProgram hook
 * has the last word.
 */
#include "ui/settings/SettingsWindow.h"

#include "ui/FocusMarkStyle.h"
#include "ui/Fonts.h"
#include "ui/HandlerGuard.h"
#include "ui/WidgetLook.h"
#include "ui/WidgetMaking.h"
#include "ui/WindowStacking.h"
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

// The checked state is set before watchEdits connects the button, so it is not taken for an edit.
template <typename Box>
Box *option(QWidget *parent, const char *name, const QString &text, QRect geometry, bool checked) {
    auto *box = new Box(text, parent);
    box->setObjectName(name);
    box->setGeometry(geometry);
    box->setChecked(checked);
    return box;
}

} // namespace

// CustomizeWindowHint drops the default decorations, which leaves a title bar with a close button
// and none to minimise or maximise.
SettingsWindow::SettingsWindow(QWidget *parent)
    : GuardedWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowCloseButtonHint) {
    setObjectName("settingsWindow");
    setWindowTitle(QStringLiteral("てくてくどけい設定画面"));
    setFont(tahoma(11));
    setFixedSize(clientSize);

    // Created bottom to top: later siblings lie over earlier ones.
    QLabel *grassBackground =
        onScreenPictureLabel(this, "grassBackground", ":/settings/grass.png", {0, 0, 353, 455});
    grassBackground->setCursor(Qt::PointingHandCursor);
    pictureLabel(this, "walkerPicture", ":/scene/walker_a_00.png", {287, 79, 32, 32});
    // A size smaller than the window's: the slanted name is wider than its box at 11 pixels.
    QLabel *makerName = textLabel(this, "makerName", QStringLiteral("tontoko-lab"),
                                  {276, 110, 51, 13}, blue, tahoma(9, false, true));
    makerName->setAlignment(Qt::AlignCenter);
    createOptions();
    createTitleRow();
    createColourRow();
    createUsageExplanation();

    // Needs all the controls, the confirm button of the explanation included, so it follows the
    // create calls.
    setTabOrders();
    watchEdits();
    // The connections are kept because the sender is the application, which outlives this window;
    // the destructor cuts them by these handles.
    applicationWatches_[0] =
        connect(qApp, &QApplication::focusChanged, this,
                guarded<QWidget *, QWidget *>(
                    [this](QWidget *old, QWidget *now) { focusChanged(old, now); }));
    applicationWatches_[1] = connect(qApp, &QGuiApplication::focusWindowChanged, this,
                                     guarded<QWindow *>([this](QWindow *window) {
                                         // Coming back from another window of ours counts as
                                         // becoming active again; coming back from a dialog of this
                                         // window, or from another program, does not.
                                         if (window && window != windowHandle() &&
                                             window->transientParent() != windowHandle()) {
                                             // Only noted here: the load waits for the
                                             // WindowActivate event in otherEvent. A null window,
                                             // as when another program takes the focus, sets
                                             // nothing.
                                             loadOnActivation_ = true;
                                         }
                                     }));
}

SettingsWindow::~SettingsWindow() {
    // Closing the window in QWidget's destructor moves the focus: no handler of ours may run on
    // a window that is half gone, and the end of the program saves nothing.
    for (const QMetaObject::Connection &watch : applicationWatches_) {
        disconnect(watch);
    }
}

void SettingsWindow::createTitleRow() {
    QFrame *titleRow = colourPanel(this, "titleRow", {8, 8, 337, 32}, moneyGreen);
    textLabel(titleRow, "title", QStringLiteral("設定"), {10, 6, 34, 19}, navy, tahoma(16, true));
    QLabel *version =
        textLabel(titleRow, "version", QStringLiteral("Ver4.01"), {210, 10, 38, 13}, green);
    // Not a fixed box: the label grows with its text.
    const int inkWidth = version->fontMetrics().boundingRect(version->text()).width();
    // The box is 38 wide: text measuring 45 widens it to 45, text measuring 30 leaves it at 38.
    version->resize(std::max(version->width(), inkWidth), version->height());
    // Shows as a red border two pixels wide: 149 by 29 at (48, 1) surrounds the button's 145 by 25
    // at (50, 3). It is made before the button so that the button lies on top.
    colourPanel(titleRow, "startBorder", {48, 1, 149, 29}, red);
    startButton_ = handButton(titleRow, "startButton", QStringLiteral("START"), {50, 3, 145, 25});
    endButton_ = handButton(titleRow, "endButton", QStringLiteral("END"), {260, 3, 63, 25});
    for (QPushButton *command : {startButton_, endButton_}) {
        command->setFont(tahoma(16, true, true));
    }
    connect(startButton_, &QPushButton::clicked, this, guarded([this] { start(); }));
    connect(endButton_, &QPushButton::clicked, this, guarded([this] { end(); }));
}

void SettingsWindow::createColourRow() {
    QFrame *colourRow = colourPanel(this, "colourRow", {8, 46, 241, 34}, moneyGreen);
    textLabel(colourRow, "frameColourCaption", QStringLiteral("額縁の色 : "), {17, 9, 56, 13});
    frameSwatch_ = new ColourSwatch(colourRow);
    frameSwatch_->setObjectName("frameSwatch");
    frameSwatch_->setGeometry(72, 9, 35, 16);
    frameSwatch_->setColourValue(creamColourValue);
    frameSwatch_->onClick = [this] { pickFrameColour(); };
    pickColourButton_ =
        handButton(colourRow, "pickColourButton", QStringLiteral("設定"), {106, 7, 39, 20});
    resetColourButton_ =
        handButton(colourRow, "resetColourButton", QStringLiteral("リセット"), {144, 7, 42, 20});
    connect(pickColourButton_, &QPushButton::clicked, this, guarded([this] { pickFrameColour(); }));
    connect(resetColourButton_, &QPushButton::clicked, this,
            guarded([this] { resetFrameColour(); }));
}

void SettingsWindow::createOptions() {
    QFrame *optionsPanel = colourPanel(this, "optionsPanel", {8, 86, 241, 66}, moneyGreen);
    voiceBox_ =
        option<QCheckBox>(optionsPanel, "voiceBox", QStringLiteral("時間の音声出力を許可する"),
                          {17, 5, 153, 17}, true);
    hideClockBox_ =
        option<QCheckBox>(optionsPanel, "hideClockBox", QStringLiteral("デジタル時計は表示しない"),
                          {17, 25, 153, 17}, false);
    fixSeasonBox_ = option<QCheckBox>(optionsPanel, "fixSeasonBox",
                                      QStringLiteral("季節を固定して使う　---------"),
                                      {17, 45, 153, 17}, false);
    // Its dashes run up to the season buttons; drawn a third of a pixel closer per character,
    // the whole line stays inside the box.
    QFont tighter = fixSeasonBox_->font();
    tighter.setLetterSpacing(QFont::AbsoluteSpacing, -0.35);
    fixSeasonBox_->setFont(tighter);
    for (QCheckBox *box : {voiceBox_, hideClockBox_, fixSeasonBox_}) {
        box->setCursor(Qt::PointingHandCursor);
    }
    // Radio buttons with the same parent exclude one another, so these four need no button group.
    // Their order fixes the season numbers 1 to 4 used by optionsShown and showOptions.
    seasonButtons_ = {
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
    // setStyle takes no ownership, so the window is made the parent and deletes the one style the
    // seven buttons share.
    focusMark->setParent(this);
    for (QAbstractButton *option : std::initializer_list<QAbstractButton *>{
             voiceBox_, hideClockBox_, fixSeasonBox_, seasonButtons_[0], seasonButtons_[1],
             seasonButtons_[2], seasonButtons_[3]}) {
        option->setStyle(focusMark);
    }
}

void SettingsWindow::createUsageExplanation() {
    // At 353 by 225 it covers the whole 353 by 163 window, so while it shows, the mouse cannot
    // reach the controls beneath it.
    usageExplanation_ = colourPanel(this, "usageExplanation", {0, 0, 353, 225}, toQColor(cream));
    textLabel(usageExplanation_, "usageTitle", QStringLiteral("操作方法の説明"), {18, 3, 109, 16},
              azure, tahoma(13, true));
    confirmStartButton_ = handButton(usageExplanation_, "confirmStartButton",
                                     QStringLiteral("確認して　ＳＴＡＲＴ"), {152, 1, 179, 19});
    connect(confirmStartButton_, &QPushButton::clicked, this,
            guarded([this] { confirmAndStart(); }));
    // The long hints are set a pixel smaller: at 11 pixels they outgrow their boxes.
    textLabel(usageExplanation_, "menuHint",
              QStringLiteral("※中央でマウスを右クリックするとメニューが表示されます。"),
              {44, 22, 265, 13}, green, tahoma(10));
    onScreenPictureLabel(usageExplanation_, "usageLeftPicture", ":/settings/usage_left.png",
                         {46, 37, 100, 100});
    onScreenPictureLabel(usageExplanation_, "usageRightPicture", ":/settings/usage_right.png",
                         {192, 37, 100, 100});
    textLabel(usageExplanation_, "leftArrow", QStringLiteral("←"), {7, 74, 33, 40}, QColor(),
              tahoma(33));
    textLabel(usageExplanation_, "rightArrow", QStringLiteral("→"), {298, 74, 33, 40}, QColor(),
              tahoma(33));
    textLabel(usageExplanation_, "leftHint", QStringLiteral("※マウスが左側に近づくと"),
              {46, 137, 117, 13}, green, tahoma(10));
    textLabel(usageExplanation_, "leftHintEnd", QStringLiteral("左側に動きます"), {56, 150, 73, 13},
              green);
    textLabel(usageExplanation_, "rightHint", QStringLiteral("※マウスが右側に近づくと"),
              {192, 137, 117, 13}, green, tahoma(10));
    textLabel(usageExplanation_, "rightHintEnd", QStringLiteral("右側に動きます"),
              {208, 150, 73, 13}, green);
    usageExplanation_->hide();
}

void SettingsWindow::setTabOrders() {
    const QList<QWidget *> order = {voiceBox_,         hideClockBox_,      fixSeasonBox_,
                                    seasonButtons_[0], seasonButtons_[1],  seasonButtons_[2],
                                    seasonButtons_[3], startButton_,       endButton_,
                                    pickColourButton_, resetColourButton_, confirmStartButton_};
    // Each call places the second widget after the first, so the pairs must run from front to
    // back; a pair set out of turn can undo an earlier link.
    for (qsizetype i = 1; i < order.size(); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
}

void SettingsWindow::watchEdits() {
    for (QAbstractButton *option : std::initializer_list<QAbstractButton *>{
             voiceBox_, hideClockBox_, fixSeasonBox_, seasonButtons_[0], seasonButtons_[1],
             seasonButtons_[2], seasonButtons_[3]}) {
        // Choosing another season toggles two buttons, the old one off and the new one on, so a
        // single click is reported twice.
        connect(option, &QAbstractButton::toggled, this, guarded([this] { reportEdit(); }));
    }
}

// Passes on the whole set of options, not just the one that changed.
void SettingsWindow::reportEdit() {
    if (!showingOptions_ && hooks_.optionsEdited) {
        hooks_.optionsEdited(optionsShown());
    }
}

ClockOptions SettingsWindow::optionsShown() const {
    ClockOptions options;
    options.voiceOn = voiceBox_->isChecked();
    options.clockHidden = hideClockBox_->isChecked();
    options.seasonFixed = fixSeasonBox_->isChecked();
    // Stays 0 if no season button is checked; otherwise it is the button's index plus one, so
    // autumnButton at index 2 gives 3.
    options.season = 0;
    for (int i = 0; i < 4; ++i) {
        if (seasonButtons_[i]->isChecked()) {
            options.season = i + 1;
        }
    }
    options.frameColour = frameSwatch_->colourValue();
    return options;
}

void SettingsWindow::showOptions(const ClockOptions &options) {
    // setChecked emits toggled before it returns, so without this flag the values being shown
    // would come back through optionsEdited as the user's own edits.
    showingOptions_ = true;
    voiceBox_->setChecked(options.voiceOn);
    hideClockBox_->setChecked(options.clockHidden);
    fixSeasonBox_->setChecked(options.seasonFixed);
    // A season outside 1 to 4 leaves the buttons as they are.
    if (options.season >= 1 && options.season <= 4) {
        seasonButtons_[options.season - 1]->setChecked(true);
    }
    frameSwatch_->setColourValue(options.frameColour);
    showingOptions_ = false;
}

void SettingsWindow::keepFixedSize() {
    // The comparison ends the recursion: resizeEvent calls this, resize brings another
    // resizeEvent, and that one finds the size already right.
    if (size() != clientSize) {
        resize(clientSize);
    }
}

void SettingsWindow::activated() {
    if (hooks_.activated) {
        hooks_.activated();
    }
}

bool SettingsWindow::otherEvent(QEvent *event) {
    // Other activations, such as the return from the colour dialog, go straight to the base class
    // and load nothing.
    if (event->type() == QEvent::WindowActivate && loadOnActivation_) {
        loadOnActivation_ = false; // a failing load must not run again when its error box closes
        const bool first = !shownBefore_;
        shownBefore_ = true;
        if (first) {
            voiceBox_->setFocus(Qt::ActiveWindowFocusReason);
        }
        // The base class finishes with the event before the hook runs, so the hook's work comes on
        // top of the normal activation.
        GuardedWidget::otherEvent(event);
        activated();
        return true;
    }
    return GuardedWidget::otherEvent(event);
}

void SettingsWindow::showEvent(QShowEvent *event) {
    // shownBefore_ is set at the first activation, not here, so a window shown again before it was
    // ever active is centred again. After that it keeps the place the user gave it.
    if (!shownBefore_) {
        centreInWorkArea(*this);
    }
    // Set on every show, so hiding the window and showing it again leads to another load.
    loadOnActivation_ = true;
    QWidget::showEvent(event);
}

void SettingsWindow::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    keepFixedSize();
}

void SettingsWindow::closeEvent(QCloseEvent *event) {
    // Refused first, so that an exception out of closeWithScene leaves the window open; otherwise
    // its answer replaces this one.
    event->ignore();
    event->setAccepted(closeWithScene());
}

bool SettingsWindow::closeWithScene() {
    keepFixedSize();
    // Without a hook the window simply closes; with one, a false answer keeps it open.
    return !hooks_.closeProgram || hooks_.closeProgram();
}

void SettingsWindow::showNormalAndActive() {
    // Clears only the minimised bit, so a state such as maximised would survive. If the window was
    // hidden, show also sets loadOnActivation_ through showEvent, and the activation that follows
    // loads.
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}

// The first START only opens the explanation and moves the focus to its button. Once
// confirmAndStart has set usageConfirmed_, later ones start the scene directly.
void SettingsWindow::start() {
    if (!usageConfirmed_) {
        usageExplanation_->show();
        confirmStartButton_->setFocus();
        return;
    }
    usageExplanation_->hide();
    startScene();
}

void SettingsWindow::confirmAndStart() {
    // Runs before the flag is set: if it throws, the explanation stays open and the next START
    // shows it again.
    startScene();
    usageConfirmed_ = true;
    usageExplanation_->hide();
}

// The start hook comes before close, so the scene has had its start call by the time closeEvent
// asks the closeProgram hook.
void SettingsWindow::startScene() {
    if (hooks_.start) {
        hooks_.start();
    }
    close();
}

// Takes the same way out as the title bar's close button, through closeEvent, without calling the
// start hook.
void SettingsWindow::end() {
    close();
}

void SettingsWindow::pickFrameColour() {
    // Made at its first use: most runs never open it, and it is the heaviest thing the window
    // would otherwise build at start-up.
    if (!colourDialog_) {
        colourDialog_ = new QColorDialog(this);
        colourDialog_->setObjectName("colourDialog");
        colourDialog_->setOption(QColorDialog::DontUseNativeDialog);
    }
    // Opens on the colour last confirmed in this dialog, not on the swatch's: after a reset or a
    // load the two can differ.
    colourDialog_->setCurrentColor(lastConfirmedColour_);
    if (colourDialog_->exec() == QDialog::Accepted) {
        lastConfirmedColour_ = colourDialog_->selectedColor();
        frameSwatch_->setColourValue(colourValueOf(lastConfirmedColour_));
        // The swatch has no toggled signal for watchEdits to follow, so a colour edit is reported
        // by hand. A cancelled dialog changes and reports nothing.
        reportEdit();
    }
}

void SettingsWindow::resetFrameColour() {
    // Leaves lastConfirmedColour_ alone, so the dialog still opens on the colour picked before the
    // reset.
    frameSwatch_->setColourValue(creamColourValue);
    reportEdit();
}

// Covers the option boxes, the season buttons and the two colour buttons. START, END and the
// confirm button are left out, so leaving them does not call focusLeftOption. Pointers are only
// compared, never followed.
bool SettingsWindow::savesWhenFocusLeaves(const QWidget *widget) const {
    const std::array<const QWidget *, 9> controls = {
        voiceBox_,         hideClockBox_,     fixSeasonBox_,
        seasonButtons_[0], seasonButtons_[1], seasonButtons_[2],
        seasonButtons_[3], pickColourButton_, resetColourButton_};
    return std::find(controls.begin(), controls.end(), widget) != controls.end();
}

void SettingsWindow::focusChanged(QWidget *old, QWidget *now) {
    // The focus must move between two widgets and end inside this window. Leaving voiceBox_ for a
    // season button counts; leaving it for another program, where now is null, or for another
    // window such as the colour dialog does not.
    if (old && now && now->window() == this && savesWhenFocusLeaves(old)) {
        if (hooks_.focusLeftOption) {
            hooks_.focusLeftOption();
        }
    }
}
