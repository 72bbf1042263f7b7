#include "notify/NotificationPanel.h"

#include <QComboBox>
#include <QLabel>
#include <QPainter>

namespace {

const QColor skyBlue(166, 202, 240);
const QColor cream(255, 251, 240);
const QColor maroon(128, 0, 0);

QComboBox *makeNumberBox(QWidget *parent, const char *name, int last, QRect geometry) {
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    for (int number = 0; number <= last; ++number) {
        box->addItem(QString::number(number));
    }
    box->setGeometry(geometry);
    box->setCursor(Qt::PointingHandCursor);
    return box;
}

} // namespace

NotificationPanel::NotificationPanel(QWidget *parent) : QFrame(parent) {
    setObjectName("Panel5");
    setGeometry(0, 0, 326, 234);
    setAutoFillBackground(true);
    QPalette panelPalette = palette();
    panelPalette.setColor(QPalette::Window, skyBlue);
    setPalette(panelPalette);

    Image45.name = "Image45";
    Image45.Left = 211;
    Image45.Top = 129;

    Panel8 = new QFrame(this);
    Panel8->setObjectName("Panel8");
    Panel8->setGeometry(45, 43, 233, 57);
    Panel8->setFrameShape(QFrame::Panel);
    Panel8->setFrameShadow(QFrame::Raised);
    Panel8->setAutoFillBackground(true);
    QPalette editorPalette = Panel8->palette();
    editorPalette.setColor(QPalette::Window, cream);
    Panel8->setPalette(editorPalette);

    Label7 = new QLabel(QStringLiteral("2022年  月  日"), Panel8);
    Label7->setObjectName("Label7");
    Label7->setGeometry(6, 5, 96, 13);
    QPalette datePalette = Label7->palette();
    datePalette.setColor(QPalette::WindowText, maroon);
    Label7->setPalette(datePalette);
    Label7->setCursor(Qt::PointingHandCursor);

    Label9 = new QLabel(QStringLiteral("OFF"), Panel8);
    Label9->setObjectName("Label9");
    Label9->setGeometry(108, 8, 20, 13);
    Label9->setAlignment(Qt::AlignCenter);
    Label9->hide();

    ComboBox1 = makeNumberBox(Panel8, "ComboBox1", 23, {6, 24, 36, 21});
    ComboBox1->setEditText(QStringLiteral("12"));
    ComboBox2 = makeNumberBox(Panel8, "ComboBox2", 59, {60, 25, 36, 21});
    ComboBox2->setEditText(QStringLiteral("0"));

    hide();
}

void NotificationPanel::paintEvent(QPaintEvent *event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    if (Image45.Visible && !Image45.picture.isNull()) {
        painter.drawImage(Image45.Left, Image45.Top, Image45.picture);
    }
}
