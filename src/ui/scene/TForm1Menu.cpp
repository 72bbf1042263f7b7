// The popup menu, shared by the scene and the tray icon, and its commands. Every command also
// acts on the hidden window: its moves and sizes show when the window is next shown.
#include "ui/HandlerGuard.h"
#include "ui/WindowStacking.h"
#include "ui/calendar/CalendarWindow.h"
#include "ui/scene/TForm1.h"
#include "ui/settings/TForm2.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>

void TForm1::createMenu() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    const auto item = [this](const char *name, const QString &caption, void (TForm1::*command)()) {
        QAction *action = PopupMenu1->addAction(caption);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this,
                guarded([this, command] { (this->*command)(); }));
    };
    const auto separator = [this](const char *name) {
        PopupMenu1->addSeparator()->setObjectName(name);
    };
    item("N13", QStringLiteral("透明に表示する"), &TForm1::N13Click);
    item("N15", QStringLiteral("透明に表示しない"), &TForm1::N15Click);
    separator("N14");
    item("N2", QStringLiteral("MAIN画面の左上に移動"), &TForm1::N2Click);
    separator("N7");
    item("N6", QStringLiteral("デジタル時計を表示する"), &TForm1::N6Click);
    item("N8", QStringLiteral("ﾃﾞｼﾞタル時計を表示しない"), &TForm1::N8Click);
    separator("N10");
    item("N9", QStringLiteral("カレンダー"), &TForm1::N9Click);
    separator("N11");
    item("N12", QStringLiteral("おしらせタイマー"), &TForm1::N12Click);
    separator("N4");
    item("N3", QStringLiteral("設定画面"), &TForm1::N3Click);
    separator("N5");
    item("N1", QStringLiteral("終了"), &TForm1::N1Click);
}

void TForm1::N13Click() {
    alphaBlend = true;
    alphaBlendValue = 70;
    applyTranslucency();
}

void TForm1::N15Click() {
    alphaBlend = true;
    alphaBlendValue = 255;
    applyTranslucency();
}

void TForm1::applyTranslucency() {
    setWindowOpacity(alphaBlend ? alphaBlendValue / 255.0 : 1.0);
}

void TForm1::N2Click() {
    move(0, 0);
}

void TForm1::N6Click() {
    Form2->CheckBox2->setChecked(false);
    setClientSize(75, 89);
    Edit1->show();
    Edit2->show();
}

void TForm1::N8Click() {
    Form2->CheckBox2->setChecked(true);
    setClientSize(75, 74);
    Edit1->hide();
    Edit2->hide();
}

void TForm1::N9Click() {
    // In front of the clock's own windows, which sit in the always-on-top band.
    raiseIntoTopmostBand(*calendarWindow);
    calendarWindow->showModally();
}

void TForm1::N3Click() {
    Form2->Button4Click();
    Form2->show();
    hide();
}

void TForm1::N1Click() {
    close();
}
