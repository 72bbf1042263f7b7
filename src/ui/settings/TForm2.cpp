/*
 * Builds the fixed-size settings window, keeps its controls in step with set.DATA and leads on to
 * the scene. The constructor makes the controls and two application-wide focus watches. The first
 * activation after a showing, or after another window of the program had the focus, loads the file
 * through Button5Click. Focus moving from an option to another control here saves through
 * Button4Click. START shows the explanation until it has been confirmed, then startScene shows the
 * scene and closes this window. FormClose decides what a close means by whether the scene is
 * hidden.
 */
#include "ui/settings/TForm2.h"

#include "core/settings/SettingsCodec.h"
#include "ui/FocusMarkStyle.h"
#include "ui/Fonts.h"
#include "ui/HandlerGuard.h"
#include "ui/WidgetLook.h"
#include "ui/WidgetMaking.h"
#include "ui/WindowStacking.h"
#include "ui/scene/TForm1.h"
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

// The parent owns the box. For the season buttons it also forms the exclusive group: radio buttons
// under one panel allow one checked at a time.
template <typename Box>
Box *option(QWidget *parent, const char *name, const QString &text, QRect geometry, bool checked) {
    auto *box = new Box(text, parent);
    box->setObjectName(name);
    box->setGeometry(geometry);
    box->setChecked(checked);
    return box;
}

} // namespace

// The scene window, player and clock are kept as references, so they must outlive the handlers
// that use them. All controls are made before setTabOrders, which links them.
TForm2::TForm2(TForm1 &form1, SoundPlayer &player, const Clock &clock, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      form1_(form1), player_(player), clock_(clock) {
    setObjectName("Form2");
    setWindowTitle(QStringLiteral("てくてくどけい設定画面"));
    setFont(tahoma(11));
    setFixedSize(clientSize);

    // Created bottom to top: later siblings lie over earlier ones.
    Image4 = onScreenPictureLabel(this, "Image4", ":/settings/grass.png", {0, 0, 353, 455});
    Image4->setCursor(Qt::PointingHandCursor);
    Image10 = pictureLabel(this, "Image10", ":/scene/walker_a_00.png", {287, 79, 32, 32});
    // A size smaller than the window's: the slanted name is wider than its box at 11 pixels.
    Label3 = textLabel(this, "Label3", QStringLiteral("tontoko-lab"), {276, 110, 51, 13}, blue,
                       tahoma(9, false, true));
    Label3->setAlignment(Qt::AlignCenter);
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

    FormCreate();
}

TForm2::~TForm2() {
    // Closing the window in QWidget's destructor moves the focus: no handler of ours may run on
    // a window that is half gone, and the end of the program saves nothing.
    for (const QMetaObject::Connection &watch : applicationWatches_) {
        // The context object would cut these connections only in QObject's destructor, which runs
        // after QWidget's has already moved the focus.
        disconnect(watch);
    }
}

void TForm2::createTitleRow() {
    Panel4 = colourPanel(this, "Panel4", {8, 8, 337, 32}, moneyGreen);
    Label2 = textLabel(Panel4, "Label2", QStringLiteral("設定"), {10, 6, 34, 19}, navy,
                       tahoma(16, true));
    Label4 = textLabel(Panel4, "Label4", QStringLiteral("Ver4.01"), {210, 10, 38, 13}, green);
    // Not a fixed box: the label grows with its text.
    const int inkWidth = Label4->fontMetrics().boundingRect(Label4->text()).width();
    Label4->resize(std::max(Label4->width(), inkWidth), Label4->height());
    // Made before START so that it lies behind the button: the red shows as a rim of 2 pixels,
    // from 48 against 50 on the left to 197 against 195 on the right.
    Panel5 = colourPanel(Panel4, "Panel5", {48, 1, 149, 29}, red);
    Button1 = handButton(Panel4, "Button1", QStringLiteral("START"), {50, 3, 145, 25});
    Button6 = handButton(Panel4, "Button6", QStringLiteral("END"), {260, 3, 63, 25});
    for (QPushButton *command : {Button1, Button6}) {
        command->setFont(tahoma(16, true, true));
    }
    connect(Button1, &QPushButton::clicked, this, guarded([this] { Button1Click(); }));
    connect(Button6, &QPushButton::clicked, this, guarded([this] { Button6Click(); }));
}

void TForm2::createColourRow() {
    Panel3 = colourPanel(this, "Panel3", {8, 46, 241, 34}, moneyGreen);
    Label1 = textLabel(Panel3, "Label1", QStringLiteral("額縁の色 : "), {17, 9, 56, 13});
    Panel2 = new ColourSwatch(Panel3);
    Panel2->setObjectName("Panel2");
    Panel2->setGeometry(72, 9, 35, 16);
    Panel2->setColourValue(creamColourValue);
    Panel2->onClick = [this] { Panel2Click(); };
    Button2 = handButton(Panel3, "Button2", QStringLiteral("設定"), {106, 7, 39, 20});
    Button3 = handButton(Panel3, "Button3", QStringLiteral("リセット"), {144, 7, 42, 20});
    connect(Button2, &QPushButton::clicked, this, guarded([this] { Button2Click(); }));
    connect(Button3, &QPushButton::clicked, this, guarded([this] { Button3Click(); }));
}

void TForm2::createOptions() {
    Panel1 = colourPanel(this, "Panel1", {8, 86, 241, 66}, moneyGreen);
    CheckBox1 = option<QCheckBox>(Panel1, "CheckBox1", QStringLiteral("時間の音声出力を許可する"),
                                  {17, 5, 153, 17}, true);
    CheckBox2 = option<QCheckBox>(Panel1, "CheckBox2", QStringLiteral("デジタル時計は表示しない"),
                                  {17, 25, 153, 17}, false);
    CheckBox3 =
        option<QCheckBox>(Panel1, "CheckBox3", QStringLiteral("季節を固定して使う　---------"),
                          {17, 45, 153, 17}, false);
    // Its dashes run up to the season buttons; drawn a third of a pixel closer per character,
    // the whole line stays inside the box.
    QFont tighter = CheckBox3->font();
    tighter.setLetterSpacing(QFont::AbsoluteSpacing, -0.35);
    CheckBox3->setFont(tighter);
    for (QCheckBox *box : {CheckBox1, CheckBox2, CheckBox3}) {
        box->setCursor(Qt::PointingHandCursor);
    }
    // The order carries meaning: index plus one is the season's number in checkedSeason and in the
    // loaded settings, so autumn at index 2 is 3.
    seasonButtons = {
        option<QRadioButton>(Panel1, "RadioButton1", QStringLiteral("春"), {175, 26, 32, 20}, true),
        option<QRadioButton>(Panel1, "RadioButton2", QStringLiteral("夏"), {206, 26, 32, 20},
                             false),
        option<QRadioButton>(Panel1, "RadioButton3", QStringLiteral("秋"), {175, 45, 32, 20},
                             false),
        option<QRadioButton>(Panel1, "RadioButton4", QStringLiteral("冬"), {206, 45, 32, 20},
                             false),
    };
    auto *focusMark = new FocusMarkStyle;
    // setStyle takes no ownership, so the window becomes the parent of the one style the seven
    // options share and deletes it in the end.
    focusMark->setParent(this);
    for (QAbstractButton *option : std::initializer_list<QAbstractButton *>{
             CheckBox1, CheckBox2, CheckBox3, seasonButtons[0], seasonButtons[1], seasonButtons[2],
             seasonButtons[3]}) {
        option->setStyle(focusMark);
    }
    Button4 = handButton(Panel1, "Button4", QStringLiteral("設定保存"), {106, 1, 63, 18});
    Button5 = handButton(Panel1, "Button5", QStringLiteral("設定読込"), {163, 1, 63, 18});
    // Kept out of sight and out of the focus chain: focusChanged and FormActivate call the two
    // handlers directly.
    for (QPushButton *hidden : {Button4, Button5}) {
        hidden->hide();
        hidden->setFocusPolicy(Qt::NoFocus);
    }
    connect(Button4, &QPushButton::clicked, this, guarded([this] { Button4Click(); }));
    connect(Button5, &QPushButton::clicked, this, guarded([this] { Button5Click(); }));
}

void TForm2::createUsageExplanation() {
    // Made last, so it lies over everything else. At 225 high it is cut off by the window's 163,
    // but its lowest labels end at 150 + 13 = 163.
    Panel6 = colourPanel(this, "Panel6", {0, 0, 353, 225}, toQColor(cream));
    Label12 = textLabel(Panel6, "Label12", QStringLiteral("操作方法の説明"), {18, 3, 109, 16},
                        azure, tahoma(13, true));
    Button7 =
        handButton(Panel6, "Button7", QStringLiteral("確認して　ＳＴＡＲＴ"), {152, 1, 179, 19});
    connect(Button7, &QPushButton::clicked, this, guarded([this] { Button7Click(); }));
    // The long hints are set a pixel smaller: at 11 pixels they outgrow their boxes.
    Label11 = textLabel(Panel6, "Label11",
                        QStringLiteral("※中央でマウスを右クリックするとメニューが表示されます。"),
                        {44, 22, 265, 13}, green, tahoma(10));
    Image1 =
        onScreenPictureLabel(Panel6, "Image1", ":/settings/usage_left.png", {46, 37, 100, 100});
    Image2 =
        onScreenPictureLabel(Panel6, "Image2", ":/settings/usage_right.png", {192, 37, 100, 100});
    Label6 =
        textLabel(Panel6, "Label6", QStringLiteral("←"), {7, 74, 33, 40}, QColor(), tahoma(33));
    Label5 =
        textLabel(Panel6, "Label5", QStringLiteral("→"), {298, 74, 33, 40}, QColor(), tahoma(33));
    Label9 = textLabel(Panel6, "Label9", QStringLiteral("※マウスが左側に近づくと"),
                       {46, 137, 117, 13}, green, tahoma(10));
    Label10 =
        textLabel(Panel6, "Label10", QStringLiteral("左側に動きます"), {56, 150, 73, 13}, green);
    Label7 = textLabel(Panel6, "Label7", QStringLiteral("※マウスが右側に近づくと"),
                       {192, 137, 117, 13}, green, tahoma(10));
    Label8 =
        textLabel(Panel6, "Label8", QStringLiteral("右側に動きます"), {208, 150, 73, 13}, green);
    Panel6->hide();
}

void TForm2::setTabOrders() {
    const QList<QWidget *> order = {CheckBox1,        CheckBox2,        CheckBox3,
                                    seasonButtons[0], seasonButtons[1], seasonButtons[2],
                                    seasonButtons[3], Button1,          Button6,
                                    Button2,          Button3,          Button7};
    for (qsizetype i = 1; i < order.size(); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
}

// Read straight from the box, with no copy in between: a click counts at the next read, before any
// save.
bool TForm2::voiceOn() const {
    return CheckBox1->isChecked();
}
bool TForm2::clockHidden() const {
    return CheckBox2->isChecked();
}
bool TForm2::seasonFixed() const {
    return CheckBox3->isChecked();
}

int TForm2::checkedSeason() const {
    int season = 0;
    for (int i = 0; i < 4; ++i) {
        if (seasonButtons[i]->isChecked()) {
            season = i + 1;
        }
    }
    return season;
}

void TForm2::FormCreate() {
    kido = 0;
    Panel6->move(0, 0);
}

void TForm2::FormResize() {
    // resize() leads back here through resizeEvent; the comparison ends that round once the size
    // is right.
    if (size() != clientSize) {
        resize(clientSize);
    }
}

void TForm2::FormActivate() {
    Button5Click();
}

// Loads only when showEvent or the focus watch has asked for it. Other activations, such as the
// return from the colour dialog, must not load: the file's values would replace edits not yet
// saved.
bool TForm2::event(QEvent *event) {
    if (event->type() == QEvent::WindowActivate && loadOnActivation_) {
        loadOnActivation_ = false; // a failing load must not run again when its error box closes
        const bool first = !shownBefore_;
        // Set by the first activation, not by the first showing: until then showEvent centres the
        // window each time it is shown.
        shownBefore_ = true;
        if (first) {
            CheckBox1->setFocus(Qt::ActiveWindowFocusReason);
        }
        QWidget::event(event);
        runGuarded([this] { FormActivate(); });
        return true;
    }
    return QWidget::event(event);
}

void TForm2::showEvent(QShowEvent *event) {
    if (!shownBefore_) {
        centreInWorkArea(*this);
    }
    loadOnActivation_ = true;
    QWidget::showEvent(event);
}

void TForm2::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    FormResize();
}

void TForm2::closeEvent(QCloseEvent *event) {
    // Stays false when a failure cuts FormClose short, and the close is then refused.
    bool closes = false;
    runGuarded([this, &closes] { closes = FormClose(); });
    event->setAccepted(closes);
}

// With the scene showing, this window closes alone. With the scene hidden, the close means the end
// of the program, so the scene window is closed first and its answer decides. END and the close
// box both come through here.
bool TForm2::FormClose() {
    FormResize();
    // The scene window's close saves; when that save fails, both windows stay open.
    return !form1_.isHidden() || form1_.close();
}

// kido is 0 until Button7Click has got through startScene once. The explanation covers START to
// the mouse, so the way on is Button7; pressing START again by keyboard just shows the explanation
// again.
void TForm2::Button1Click() {
    if (kido == 0) {
        Panel6->show();
        Button7->setFocus();
        return;
    }
    Panel6->hide();
    startScene();
}

void TForm2::Button7Click() {
    startScene();
    // Set after startScene, so that a failure in there leaves the explanation up and START still
    // asks for it.
    kido = 1;
    Panel6->hide();
}

void TForm2::startScene() {
    form1_.Button1Click();
    // The scene must be showing before close(): FormClose would take a hidden scene for the end
    // and close it too.
    form1_.show();
    close();
}

void TForm2::Button6Click() {
    close();
}

void TForm2::Button2Click() {
    // Made at its first use: most runs never open it, and it is the heaviest thing the window
    // would otherwise build at start-up.
    if (!ColorDialog1) {
        ColorDialog1 = new QColorDialog(this);
        ColorDialog1->setObjectName("ColorDialog1");
        ColorDialog1->setOption(QColorDialog::DontUseNativeDialog);
    }
    // Opens on the last accepted colour, black at first, and not on the swatch's: after a reset
    // the dialog still offers the earlier pick.
    ColorDialog1->setCurrentColor(lastConfirmedColour_);
    // exec() waits here until the dialog ends. Cancel changes neither the swatch nor the
    // remembered colour; an accepted one is saved once the focus leaves Button2 within this
    // window.
    if (ColorDialog1->exec() == QDialog::Accepted) {
        lastConfirmedColour_ = ColorDialog1->selectedColor();
        Panel2->setColourValue(colourValueOf(lastConfirmedColour_));
    }
}

void TForm2::Panel2Click() {
    Button2Click();
}

void TForm2::Button3Click() {
    Panel2->setColourValue(creamColourValue);
}

// These are the controls that can change a setting. START, END and Button7 are left out, so moving
// on from them saves nothing. A new option must be listed here to be saved on leaving.
bool TForm2::savesWhenFocusLeaves(const QWidget *widget) const {
    const std::array<const QWidget *, 9> controls = {
        CheckBox1,        CheckBox2,        CheckBox3, seasonButtons[0], seasonButtons[1],
        seasonButtons[2], seasonButtons[3], Button2,   Button3};
    return std::find(controls.begin(), controls.end(), widget) != controls.end();
}

void TForm2::focusChanged(QWidget *old, QWidget *now) {
    // A pointer is null when the focus comes from or goes to no widget of the program. CheckBox2
    // to START saves, even with nothing changed; START to CheckBox2 does not, nor does a move into
    // the colour dialog.
    if (old && now && now->window() == this && savesWhenFocusLeaves(old)) {
        Button4Click();
    }
}
